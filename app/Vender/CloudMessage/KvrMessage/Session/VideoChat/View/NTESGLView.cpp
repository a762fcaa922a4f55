/*
 * Draws I420 video frames into the view's layer with OpenGL ES. A frame is wrapped in an overlay
 * and posted to the render thread, which checks it, sets GL up if that is still to be done, then
 * uploads, draws and presents it. One lock guards the context and its objects between the render
 * thread, the main thread and teardown; a frame that cannot get it is dropped rather than kept
 * waiting. Application notifications pause drawing under the same lock. Layout and content-mode
 * changes only raise flags, which the render thread acts on during a later pass.
 */
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLView.h"

#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/NTESGLRenderI420.h"
#include "Vender/CloudMessage/KvrMessage/Session/VideoChat/View/ZIZEVideoRenderThread.h"

#include "dispatch/MainQueue.h"
#include "foundation/Log.h"
#include "ui/Application.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"

#include <algorithm>

namespace kvr {
namespace {

using namespace gl;

/// A frame that cannot be drawn or a busy lock is logged once per this many in a row.
constexpr int kGLViewLogEvery = 100;

/// The vertex shader: places the quad's corners and hands their texture coordinates on.
constexpr const char* kGLViewVertexShader =
    "attribute vec4 position; attribute vec2 texcoord; uniform mat4 modelViewProjectionMatrix; varying vec2 v_texcoord; void "
    "main() { gl_Position = modelViewProjectionMatrix * position; v_texcoord = texcoord.xy; }";

/// The orthographic projection of the square −1 to 1 (the identity with z negated), column order.
constexpr std::array<GLfloat, 16> kGLViewProjection = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};

// Returns 0 on failure and has then already deleted its shader, so a caller cleans up only the
// shaders it was given.
GLuint ntesCompileShader(Context& context, GLenum type, const std::string& source)
{
    const GLuint shader = context.createShader(type);
    if (shader == 0 || shader == GL_INVALID_ENUM) {
        KVR_LOGD("Failed to create shader {}", type);
        return 0;
    }
    context.shaderSource(shader, source);
    context.compileShader(shader);
    GLint status = GL_FALSE;
    context.getShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE) {
        context.deleteShader(shader);
        KVR_LOGD("Failed to compile shader:\n");
        return 0;
    }
    return shader;
}

bool ntesValidateProgram(Context& context, GLuint program)
{
    context.validateProgram(program);
    GLint status = GL_FALSE;
    context.getProgramiv(program, GL_VALIDATE_STATUS, &status);
    if (status == GL_FALSE) {
        KVR_LOGD("Failed to validate program {}", program);
        return false;
    }
    return true;
}

/// Runs `body` with `context` current on the calling thread, then makes the previous one current.
template <typename Body>
void withGLContext(const std::shared_ptr<Context>& context, Body body)
{
    const auto previous = Context::current();
    Context::setCurrent(context);
    body();
    Context::setCurrent(previous);
}

} // namespace

std::shared_ptr<NTESGLView> NTESGLView::initWithFrame(ui::Rect frame)
{
    // The view must have its shared_ptr before the observers are registered, because
    // weak_from_this is still empty inside the constructor. A failed setup is not reported here;
    // displayInRenderThread tries again with later frames.
    std::shared_ptr<NTESGLView> view(new NTESGLView(frame));
    view->registerApplicationObservers();
    view->setupGLOnce();
    return view;
}

NTESGLView::NTESGLView(ui::Rect frame) : ui::LayerBackedView(frame) {}

// Runs on whichever thread lets the view go last. Posted frames hold a strong reference, so none
// can still be queued at this point.
NTESGLView::~NTESGLView()
{
    lockGLActive();
    didStopGL_ = true;
    withGLContext(context_, [this] {
        // Released first, while the context is current: the renderer's destructor finds its
        // context through Context::current and deletes its textures there.
        renderer_.reset();
        if (context_) {
            if (framebuffer_ != 0)
                context_->deleteFramebuffers(1, &framebuffer_);
            if (renderbuffer_ != 0)
                context_->deleteRenderbuffers(1, &renderbuffer_);
            if (program_ != 0)
                context_->deleteProgram(program_);
            if (hasTextureCache_)
                context_->releaseTextureCache();
        }
        framebuffer_ = renderbuffer_ = program_ = 0;
    });
    context_.reset();
    unregisterApplicationObservers();
    unlockGLActive();
}

// Frames --------------------------------------------------------------------------------------------

void NTESGLView::render(NTESGLVoutOverlay::Buffer data, unsigned long width, unsigned long height)
{
    post(std::make_shared<NTESGLVoutOverlay>(std::move(data), width, height));
}

void NTESGLView::post(std::shared_ptr<NTESGLVoutOverlay> overlay)
{
    // The job owns the view until its frame is done, so the render thread never works on a
    // destroyed view.
    auto self = std::static_pointer_cast<NTESGLView>(shared_from_this());
    ZIZEVideoRenderThread::post([self = std::move(self), overlay = std::move(overlay)]() mutable {
        self->displayInRenderThread(*overlay);
        // The view may be let go here last: it is torn down on this thread, after its frame.
        overlay.reset();
        self.reset();
    });
}

void NTESGLView::setContentMode(ui::ContentMode mode)
{
    ui::LayerBackedView::setContentMode(mode);
    // The render thread reads this copy instead of asking the view. It is stored before the flag,
    // so a frame that sees the flag also sees the new mode.
    contentModeForGL_ = static_cast<int>(mode);
    didSetContentMode_ = true;
    // An empty picture sends a pass through the render thread, so the new mode does not have to
    // wait for the next video frame.
    post(std::make_shared<NTESGLVoutOverlay>(nullptr, 0, 0));
}

void NTESGLView::layoutSubviews()
{
    ui::LayerBackedView::layoutSubviews();
    // Only a mark: the renderbuffer is resized by layoutOnDisplayThread, on the thread that draws
    // into it.
    didRelayoutSubViews_ = true;
}

ui::ImagePtr NTESGLView::snapshot()
{
    // Waits for a frame being drawn to finish. Frames that come up during the snapshot fail their
    // try-lock and are dropped.
    lockGLActive();
    auto image = ui::renderImage(*this);
    unlockGLActive();
    return image;
}

std::pair<int, int> NTESGLView::drawablePixelSize() const { return layer().backingPixelSize(); }

void NTESGLView::presentPixels(int width, int height, std::vector<uint8_t> rgba)
{
    layer().present({.width = width, .height = height, .pixels = std::move(rgba)});
}

// Setting up ----------------------------------------------------------------------------------------

bool NTESGLView::isApplicationActive() { return ui::Application::shared().applicationState() == ui::Application::State::Active; }

bool NTESGLView::setupGLOnce()
{
    // Asked again for every drawable frame, so a view made while the application was inactive gets
    // its GL state with the first frame after activation. iOS can end an application that makes GL
    // calls in the background, hence the state check before any of them.
    if (didSetupGL_)
        return true;
    if (!isApplicationActive())
        return false;
    if (gcd::mainQueue().isMainThread())
        return setupGLGuarded();
    bool setUp = false;
    // The layer and screen calls in setupGL belong to the main thread, so another thread waits
    // here for it. The main thread must not be waiting for the render thread meanwhile, or neither
    // would go on. The check above also keeps the main queue from waiting on itself.
    gcd::mainQueue().sync([this, &setUp] { setUp = setupGLGuarded(); });
    return setUp;
}

bool NTESGLView::setupGLGuarded()
{
    // Callers must not hold the lock: the render thread would block in sync while the main thread
    // failed to get it. displayInRenderThread therefore calls setupGLOnce before it locks.
    if (!tryLockGLActive())
        return false;
    const bool setUp = setupGL();
    unlockGLActive();
    return setUp;
}

bool NTESGLView::setupGL()
{
    auto& backing = layer();
    backing.setOpaque(true);
    backing.setDrawableProperties(false, "RGBA8");
    const double screenScale = ui::Screen::main().scale();
    // A scale below 0.1, such as 0, becomes 1, which also keeps the division by the screen scale
    // in vertexExtents valid.
    const double scale = screenScale < 0.1 ? 1 : screenScale;
    screenScale_ = scale;
    scaleFactor_ = scale;
    prevScaleFactor_ = scale;
    backing.setContentsScale(scale);
    // A new attempt replaces the context of a failed one, with everything made in it.
    context_ = Context::make(ContextAPI::GLES2);
    if (!context_) {
        KVR_LOGD("failed to setup EAGLContext\n");
        return false;
    }
    withGLContext(context_, [this] {
        didSetupGL_ = false;
        // Names left from a failed attempt belonged to the context just replaced, so they are
        // forgotten rather than deleted in the new one.
        framebuffer_ = renderbuffer_ = 0;
        if (setupEAGLContext(*context_)) {
            KVR_LOGD("OK setup GL\n");
            didSetupGL_ = true;
        }
    });
    return didSetupGL_;
}

bool NTESGLView::setupEAGLContext(Context& context)
{
    context.genFramebuffers(1, &framebuffer_);
    context.genRenderbuffers(1, &renderbuffer_);
    context.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    context.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    // Acts on the renderbuffer bound just above and takes its storage from the view, so the pixel
    // size is not chosen here but read back from GL.
    context.renderbufferStorage(GL_RENDERBUFFER, *this);
    context.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &backingWidth_);
    context.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &backingHeight_);
    context.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer_);
    const GLenum status = context.checkFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        KVR_LOGD("failed to make complete framebuffer object {:x}\n", status);
        return false;
    }
    const int cacheResult = context.makeTextureCache();
    if (cacheResult != 0) {
        KVR_LOGD("Error at CVOpenGLESTextureCacheCreate {}\n", cacheResult);
        return false;
    }
    hasTextureCache_ = true;
    const GLenum error = context.getError();
    if (error != GL_NO_ERROR) {
        KVR_LOGD("failed to setup GL {:x}\n", error);
        return false;
    }
    // Corners in strip order: bottom left, bottom right, top left, top right. The texture
    // coordinates below run the other way vertically, because the picture's first row is at 0 and
    // has to appear at the top.
    vertices_ = {-1, -1, 1, -1, -1, 1, 1, 1};
    rightPadding_ = 0;
    texCoords_ = {0, 1, 1, 1, 0, 0, 1, 0};
    return true;
}

// The lock ------------------------------------------------------------------------------------------

bool NTESGLView::tryLockGLActive()
{
    if (!glActiveLock_.try_lock())
        return false;
    // The pause flag is read with the lock held. When paused the lock is given back, so false
    // always means that the caller holds nothing and must not unlock.
    if (glActivePaused_) {
        unlockGLActive();
        return false;
    }
    return true;
}

void NTESGLView::lockGLActive() { glActiveLock_.lock(); }

void NTESGLView::unlockGLActive()
{
    const std::lock_guard section(unlockSection_);
    glActiveLock_.unlock();
}

void NTESGLView::toggleGLPaused(bool paused)
{
    // Blocks until the current frame is finished. Once a pausing notification has been handled, no
    // drawing is under way and later attempts stop in tryLockGLActive.
    lockGLActive();
    glActivePaused_ = paused;
    unlockGLActive();
}

// Drawing -------------------------------------------------------------------------------------------

void NTESGLView::displayInRenderThread(const NTESGLVoutOverlay& overlay)
{
    // A frame too short for its size, or too large, never reaches the textures.
    if (!overlay.isDrawable()) {
        // The count before this frame decides: 0, 100 and 200 are logged, reading "1 in a row",
        // "101 in a row" and so on. A drawable frame starts the count again.
        if (undrawableFrameCount_ % kGLViewLogEvery == 0)
            KVR_LOGW("NTESGLView: dropped a frame of {} x {} that its buffer cannot hold ({} in a row)", overlay.w(), overlay.h(),
                     undrawableFrameCount_ + 1);
        ++undrawableFrameCount_;
        return;
    }
    undrawableFrameCount_ = 0;
    if (!setupGLOnce())
        return;
    // A paused view ends up here too, so its frames are dropped and not saved for later.
    if (!tryLockGLActive()) {
        if (tryLockErrorCount_ % kGLViewLogEvery == 0)
            KVR_LOGD("NTESGLView:display: unable to tryLock GL active: {}\n", tryLockErrorCount_);
        ++tryLockErrorCount_;
        return;
    }
    tryLockErrorCount_ = 0;
    if (!didStopGL_) {
        if (!context_)
            KVR_LOGD("NTESGLView: nil EAGLContext\n");
        else
            withGLContext(context_, [this, &overlay] { displayInternal(overlay); });
    }
    unlockGLActive();
}

void NTESGLView::displayInternal(const NTESGLVoutOverlay& overlay)
{
    auto& context = *context_;
    const double scale = scaleFactor_;
    if (prevScaleFactor_ != scale) {
        layer().setContentsScale(scale);
        prevScaleFactor_ = scale;
    }
    // Order matters: setupDisplay and layoutOnDisplayThread can both mark the vertices as changed,
    // so updateVertices comes after them and uses this frame's size and backing.
    if (!setupDisplay(overlay)) {
        KVR_LOGD("NTESGLView: setupDisplay failed\n");
        return;
    }
    if (didRelayoutSubViews_.exchange(false))
        layoutOnDisplayThread();
    const bool contentModeChanged = didSetContentMode_.exchange(false);
    if (contentModeChanged || std::exchange(didVerticesChanged_, false))
        updateVertices();
    context.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    context.viewport(0, 0, backingWidth_, backingHeight_);
    context.clearColor(0, 0, 0, 0);
    context.clear(GL_COLOR_BUFFER_BIT);
    // Needed before the renderer's prepareDisplay and the matrix below, as uniforms are set on the
    // program in use.
    context.useProgram(program_);
    renderer_->render(overlay);
    if (!renderer_->prepareDisplay())
        return;
    // The texture includes the row padding, so the right edge of the quad samples at 1 minus the
    // padding's share.
    const float right = 1 - rightPadding_;
    texCoords_ = {0, 1, right, 1, 0, 0, right, 0};
    context.uniformMatrix4fv(uniformMatrix_, 1, GL_FALSE, kGLViewProjection.data());
    // Attributes 0 and 1 are the locations bound in loadShaders. No vertex buffer is used: GL
    // reads both arrays from this object's memory at the draw, so they must stay unchanged until
    // then.
    context.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices_.data());
    context.enableVertexAttribArray(0);
    context.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, texCoords_.data());
    context.enableVertexAttribArray(1);
    // The empty picture has no quad: the view is only cleared, and shows black.
    if (frameWidth_ > 0 && frameHeight_ > 0)
        context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Presenting shows whichever renderbuffer is bound at that moment.
    context.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    context.presentRenderbuffer(GL_RENDERBUFFER);
}

bool NTESGLView::setupDisplay(const NTESGLVoutOverlay& overlay)
{
    if (!renderer_) {
        // Made before loadShaders, which asks the renderer for its fragment shader and has it look
        // up its uniforms.
        renderer_ = std::make_unique<NTESGLRenderI420>();
        bytesPerPixel_ = 1;
        KVR_LOGD("OK use I420 GL renderer");
        // A program that cannot be built is not tried again: later frames only clear the view.
        if (!loadShaders())
            return false;
    }
    // After an empty picture of size 0 by 0, the next real frame counts as a change, so its quad
    // is worked out anew.
    if (overlay.w() != frameWidth_ || overlay.h() != frameHeight_ || overlay.sarNum() != frameSarNum_ ||
        overlay.sarDen() != frameSarDen_) {
        frameWidth_ = overlay.w();
        frameHeight_ = overlay.h();
        frameSarNum_ = overlay.sarNum();
        frameSarDen_ = overlay.sarDen();
        didVerticesChanged_ = true;
    }
    if (overlay.isPrivate() == 0 && frameWidth_ > 0) {
        const int rowPixels = overlay.pitch(0) / bytesPerPixel_;
        if (rowPixels - frameWidth_ != rightPaddingPixels_) {
            rightPaddingPixels_ = rowPixels - frameWidth_;
            // The padding as a share of the row: with a pitch of 704 and a width of 640 it is 64 /
            // 704, about 0.091, so sampling stops at about 0.909.
            rightPadding_ = static_cast<float>(rowPixels - frameWidth_) / static_cast<float>(rowPixels);
        }
    }
    return true;
}

bool NTESGLView::loadShaders()
{
    auto& context = *context_;
    program_ = context.createProgram();
    const GLuint vertexShader = ntesCompileShader(context, GL_VERTEX_SHADER, kGLViewVertexShader);
    if (vertexShader != 0) {
        const GLuint fragmentShader = ntesCompileShader(context, GL_FRAGMENT_SHADER, renderer_->fragmentShader());
        if (fragmentShader == 0) {
            context.deleteShader(vertexShader);
        } else {
            context.attachShader(program_, vertexShader);
            context.attachShader(program_, fragmentShader);
            // Attribute locations take effect at linking, so both are bound before linkProgram.
            context.bindAttribLocation(program_, 0, "position");
            context.bindAttribLocation(program_, 1, "texcoord");
            context.linkProgram(program_);
            GLint linked = GL_FALSE;
            context.getProgramiv(program_, GL_LINK_STATUS, &linked);
            if (linked == GL_FALSE) {
                KVR_LOGD("Failed to link program {}", program_);
                context.deleteShader(vertexShader);
                context.deleteShader(fragmentShader);
            } else {
                const bool valid = ntesValidateProgram(context, program_);
                // Uniform locations exist only in a linked program, and the renderer resolves its
                // own from the same one.
                uniformMatrix_ = context.getUniformLocation(program_, "modelViewProjectionMatrix");
                renderer_->resolveUniforms(program_);
                // Both shaders are still attached, so GL only marks them here and frees them when
                // the program is deleted.
                context.deleteShader(vertexShader);
                context.deleteShader(fragmentShader);
                // A program that links but fails validation falls through to the shared cleanup
                // below and counts as not built.
                if (valid) {
                    KVR_LOGD("OK setup GL programm");
                    return true;
                }
            }
        }
    }
    // Every failure above ends here; program_ at 0 tells the destructor that there is nothing to
    // delete.
    context.deleteProgram(program_);
    program_ = 0;
    return false;
}

void NTESGLView::layoutOnDisplayThread()
{
    auto& context = *context_;
    // renderbufferStorage and both size queries act on the bound renderbuffer. It stays attached
    // to the framebuffer, so new storage needs no new attachment.
    context.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    context.renderbufferStorage(GL_RENDERBUFFER, *this);
    int width = 0;
    int height = 0;
    context.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    context.getRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    if (width != backingWidth_ || height != backingHeight_) {
        backingWidth_ = width;
        backingHeight_ = height;
        // The quad's extents are relative to the backing size, so a new size makes the current
        // vertices wrong.
        didVerticesChanged_ = true;
    }
    const GLenum status = context.checkFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        KVR_LOGD("OK setup GL framebuffer {}:{}", backingWidth_, backingHeight_);
    else
        KVR_LOGD("failed to make complete framebuffer object {:x}", status);
}

// Gives half the quad's width and height in clip coordinates, where 1 reaches the edge of the view
// and anything larger is cut off. For a 640 x 480 frame in a 1280 x 720 backing the scales are 2
// and 1.5. Aspect fit takes 1.5 and gives 0.75 and 1, leaving the sides empty; aspect fill takes 2
// and gives 1 and about 1.33, cropping top and bottom.
std::pair<double, double> NTESGLView::vertexExtents(const FrameGeometry& frame, double backingWidth, double backingHeight,
                                                    ui::ContentMode mode, double screenScale)
{
    const double width = frame.width;
    const double height = frame.height;
    // Without a picture or a backing there is nothing to place.
    if (width <= 0 || height <= 0 || backingWidth <= 0 || backingHeight <= 0)
        return {0, 0};
    // Corrects for pixels that are not square: at 16:15 a width of 720 counts as 768. A ratio with
    // a part below 1 is ignored.
    const double sampleWidth = frame.sarNum >= 1 && frame.sarDen >= 1 ? width * frame.sarNum / frame.sarDen : width;
    const double scaleWidth = backingWidth / width;
    const double scaleHeight = backingHeight / height;
    switch (mode) {
    case ui::ContentMode::ScaleToFill:
        return {1, 1};
    case ui::ContentMode::ScaleAspectFill:
        return {sampleWidth * std::max(scaleWidth, scaleHeight) / backingWidth, height * std::max(scaleWidth, scaleHeight) / backingHeight};
    case ui::ContentMode::Center:
        return {(1 / scaleWidth) / screenScale, (1 / scaleHeight) / screenScale};
    // Aspect fit, which also serves the content modes not named above.
    default:
        return {sampleWidth * std::min(scaleWidth, scaleHeight) / backingWidth, height * std::min(scaleWidth, scaleHeight) / backingHeight};
    }
}

void NTESGLView::updateVertices()
{
    const auto [halfWidth, halfHeight] =
        vertexExtents({frameWidth_, frameHeight_, frameSarNum_, frameSarDen_}, backingWidth_, backingHeight_,
                      static_cast<ui::ContentMode>(contentModeForGL_.load()), screenScale_);
    const auto w = static_cast<float>(halfWidth);
    const auto h = static_cast<float>(halfHeight);
    // Keeps the corner order of setupEAGLContext, which the texture coordinates rely on.
    vertices_ = {-w, -h, w, -h, -w, h, w, h};
}

// Application state ---------------------------------------------------------------------------------

void NTESGLView::registerApplicationObservers()
{
    using App = ui::Application;
    // Weak, so that the observers do not keep the view alive; a notification that comes after its
    // end finds nothing to lock.
    const std::weak_ptr<ui::View> weak = weak_from_this();
    // The last value of an entry tells whether the notification pauses drawing: the first two
    // resume it, the other three stop it.
    const std::array<std::tuple<const char*, const char*, bool>, 5> observed{{
        {App::kWillEnterForegroundNotification, "applicationWillEnterForeground", false},
        {App::kDidBecomeActiveNotification, "applicationDidBecomeActive", false},
        {App::kWillResignActiveNotification, "applicationWillResignActive", true},
        {App::kDidEnterBackgroundNotification, "applicationDidEnterBackground", true},
        {App::kWillTerminateNotification, "applicationWillTerminate", true},
    }};
    for (const auto& [name, handler, pause] : observed) {
        observations_.push_back(ns::NotificationCenter::defaultCenter().addObserver(
            name, [weak, noticeHandler = handler, pauses = pause](const ns::Notification&) {
                if (const auto self = std::static_pointer_cast<NTESGLView>(weak.lock()))
                    self->applicationStateChanged(noticeHandler, pauses);
            }));
        registeredNotifications_.emplace_back(name);
    }
}

void NTESGLView::unregisterApplicationObservers()
{
    registeredNotifications_.clear();
    // On the main thread the tokens can go at once. Elsewhere they are moved into the job, which
    // then needs nothing from the view being destroyed.
    if (gcd::mainQueue().isMainThread()) {
        observations_.clear();
        return;
    }
    // The notification centre is the main thread's: a view torn down elsewhere hands its
    // observations back to it.
    gcd::async([observations = std::make_shared<std::vector<ns::ObserverToken>>(std::move(observations_))] { observations->clear(); });
}

void NTESGLView::applicationStateChanged(const char* handler, bool pause)
{
    KVR_LOGD("NTESGLView:{}: {}", handler, static_cast<int>(ui::Application::shared().applicationState()));
    // May wait for a frame in progress, as toggleGLPaused takes the lock without giving up.
    toggleGLPaused(pause);
}

} // namespace kvr
