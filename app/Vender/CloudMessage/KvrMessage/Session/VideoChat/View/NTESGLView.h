#pragma once
// The view that draws the peer's call video. Frames (planar YUV 4:2:0 buffers) may be handed to it
// from any thread; it wraps each in a frame holder and posts it to the video render thread without
// waiting. There the three planes go up as textures and a fragment shader turns them into RGB,
// drawn into the view's backing layer with the frame's aspect kept by the content mode.
//
// GL is set up on the main thread: at creation while the application is active, otherwise by the
// first frame that arrives while it is (the render thread then waits for the main queue, without
// the lock). Each view has one recursive lock: the render thread only tries it, and drops a frame
// that finds it busy or the view paused (one log line per 100 in a row); the main thread takes it
// to pause drawing while the application is not active, to snapshot and to tear the view down.
// A posted frame keeps its view alive, so the view is torn down on the thread that lets it go last.
// Flags that both threads touch without the lock are atomic.
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLRender.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLVoutOverlay.h"

#include "foundation/NotificationCenter.h"
#include "gl/Context.h"
#include "ui/Image.h"
#include "ui/LayerBackedView.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kvr {

class NTESGLView : public ui::LayerBackedView, public gl::Drawable {
public:
    /// `initWithFrame:`: observes the application's state and sets GL up at once when it is active.
    static std::shared_ptr<NTESGLView> initWithFrame(ui::Rect frame);
    ~NTESGLView() override;
    NTESGLView(const NTESGLView&) = delete;
    NTESGLView& operator=(const NTESGLView&) = delete;

    /// Draws the frame on the render thread; a nil buffer at 0 × 0 empties the picture. Any thread.
    void render(NTESGLVoutOverlay::Buffer data, unsigned long width, unsigned long height);
    /// Stores the mode and empties the picture; the next frame is drawn with the new mode.
    void setContentMode(ui::ContentMode mode) override;
    void layoutSubviews() override;
    /// The view as drawn now, taken with the lock held.
    ui::ImagePtr snapshot();

    /// The layer's contents scale; a new value reaches the layer with the next frame.
    double scaleFactor() const { return scaleFactor_.load(); }
    void setScaleFactor(double scale) { scaleFactor_.store(scale); }
    bool isGLSetUp() const { return didSetupGL_.load(); }
    bool glActivePaused() const { return glActivePaused_.load(); }
    /// Waits for the frame being drawn, then pauses or resumes drawing.
    void toggleGLPaused(bool paused);

    /// A frame's size and sample aspect ratio (0/0 for square pixels).
    struct FrameGeometry {
        int width = 0;
        int height = 0;
        int sarNum = 0;
        int sarDen = 0;
    };
    /// The half-width and half-height, in device coordinates, of `frame` drawn into a backing of
    /// `backingWidth` × `backingHeight` pixels under `mode` (centred at `screenScale`); none
    /// without a picture or a backing.
    static std::pair<double, double> vertexExtents(const FrameGeometry& frame, double backingWidth, double backingHeight,
                                                   ui::ContentMode mode, double screenScale);

    // Where the renderbuffer's storage comes from and where the picture goes: the backing layer.
    std::pair<int, int> drawablePixelSize() const override;
    void presentPixels(int width, int height, std::vector<uint8_t> rgba) override;

private:
    explicit NTESGLView(ui::Rect frame);

    void post(std::shared_ptr<NTESGLVoutOverlay> overlay);
    bool setupGLOnce();
    static bool isApplicationActive();
    bool setupGLGuarded();
    bool setupGL();
    bool setupEAGLContext(gl::Context& context);
    bool tryLockGLActive();
    void lockGLActive();
    void unlockGLActive();
    void displayInRenderThread(const NTESGLVoutOverlay& overlay);
    void displayInternal(const NTESGLVoutOverlay& overlay);
    bool setupDisplay(const NTESGLVoutOverlay& overlay);
    bool loadShaders();
    void layoutOnDisplayThread();
    void updateVertices();
    void registerApplicationObservers();
    void unregisterApplicationObservers();
    void applicationStateChanged(const char* handler, bool pause);

    std::shared_ptr<gl::Context> context_;
    gl::GLuint framebuffer_ = 0;
    gl::GLuint renderbuffer_ = 0;
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    gl::GLuint program_ = 0;
    int uniformMatrix_ = -1;
    std::array<float, 8> vertices_{};
    std::array<float, 8> texCoords_{};
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int frameSarNum_ = 0;
    int frameSarDen_ = 0;
    int rightPaddingPixels_ = 0;
    float rightPadding_ = 0;
    int bytesPerPixel_ = 1;
    double prevScaleFactor_ = 0;
    std::unique_ptr<NTESGLRender> renderer_;
    bool hasTextureCache_ = false;
    std::atomic<int> contentModeForGL_{static_cast<int>(ui::ContentMode::ScaleToFill)};
    std::atomic<double> screenScale_{1};
    std::atomic<bool> didSetContentMode_{false};
    std::atomic<bool> didRelayoutSubViews_{false};
    bool didVerticesChanged_ = false;
    std::atomic<bool> didSetupGL_{false};
    std::atomic<bool> didStopGL_{false};
    int tryLockErrorCount_ = 0;
    int undrawableFrameCount_ = 0;
    std::vector<std::string> registeredNotifications_;
    std::vector<ns::ObserverToken> observations_;
    std::recursive_mutex glActiveLock_;
    /// The view's own critical section, inside which the lock is given back.
    std::mutex unlockSection_;
    std::atomic<bool> glActivePaused_{false};
    std::atomic<double> scaleFactor_{1};
};

} // namespace kvr
