/*
 * Paints a view tree depth first into a cairo context and turns the result into an image or a PNG.
 * drawTree sets up a view's position, transform, mask and opacity, then drawLooks paints its
 * contents and calls drawTree again for each subview. Geometry, opacity and background come from
 * the view's presentation, so a running animation shows in the drawing. Every change to the
 * context sits between a save and a restore, which leaves siblings unaffected.
 */
#include "ui/Renderer.h"

#include "ui/Application.h"
#include "ui/LayerMask.h"
#include "ui/LayerShadow.h"
#include "ui/Painter.h"
#include "ui/Presentation.h"
#include "ui/Screen.h"
#include "ui/Window.h"

#include "foundation/Files.h"
#include "foundation/Log.h"

namespace ui {
namespace {

void drawTree(const View& view, cairo_t* cairo);

/// The view's background, content, subviews and border, in bounds-origin coordinates of `local`;
/// `shown` holds the bounds and background it shows (an animation's).
void drawLooks(const View& view, cairo_t* cairo, const Presentation& shown, const Rect& local)
{
    const Rect& bounds = shown.bounds;
    if (const auto& background = shown.backgroundColor; background && !background->isClear()) {
        paint::setColor(cairo, *background);
        paint::roundedRectangle(cairo, local, view.cornerRadius());
        cairo_fill(cairo);
    }
    // This save holds the clip and the scroll offset. Both are undone before the border, which is
    // therefore drawn over the subviews, unclipped by the view itself.
    cairo_save(cairo);
    if (view.clipsToBounds()) {
        paint::roundedRectangle(cairo, local, view.cornerRadius());
        cairo_clip(cairo);
    }
    // A bounds origin of (0, 100) draws the content and subviews 100 points higher.
    cairo_translate(cairo, -bounds.x(), -bounds.y());
    cairo_save(cairo);
    view.draw(cairo, bounds);
    cairo_restore(cairo);
    std::vector<const View*> ordered;
    for (const auto& subview : view.subviews())
        ordered.push_back(subview.get());
    // The sort must be stable: views of equal zPosition keep their subview order, the later one on
    // top.
    std::stable_sort(ordered.begin(), ordered.end(), [](const View* a, const View* b) { return a->zPosition() < b->zPosition(); });
    for (const View* subview : ordered)
        drawTree(*subview, cairo);
    cairo_restore(cairo);

    if (view.borderWidth() > 0) {
        // A stroke is centred on its path, so the path moves in by half the width. With width 2
        // and radius 8 it is inset by 1 with radius 7, and the outer edge meets the bounds.
        const double half = view.borderWidth() / 2;
        paint::setColor(cairo, view.borderColor());
        cairo_set_line_width(cairo, view.borderWidth());
        paint::roundedRectangle(cairo, local.insetBy(half, half), std::max(0.0, view.cornerRadius() - half));
        cairo_stroke(cairo);
    }
}

void drawTree(const View& view, cairo_t* cairo)
{
    const Presentation shown = presentationOf(view);
    // Returning here leaves out the whole subtree, as subviews are reached only through drawLooks.
    if (view.isHidden() || shown.alpha <= 0.01)
        return;
    const Rect& bounds = shown.bounds;
    const Rect local{0, 0, bounds.width(), bounds.height()};
    const Transform& t = shown.transform;
    cairo_save(cairo);
    // The transform acts around the centre: move there, transform, then step back half the size.
    // Untransformed, a 100x40 view centred at (60, 30) starts at (10, 10).
    cairo_translate(cairo, shown.center.x, shown.center.y);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cairo, &matrix);
    cairo_translate(cairo, -bounds.width() / 2, -bounds.height() / 2);
    if (const auto* mask = layerMask(view)) {
        // Rectangles of one winding: the clip is their union.
        cairo_new_path(cairo);
        for (const Rect& rect : *mask)
            cairo_rectangle(cairo, rect.x(), rect.y(), std::max(0.0, rect.width()), std::max(0.0, rect.height()));
        cairo_clip(cairo);
    }
    // The group fades the view and its subviews as one picture. Fading each separately would let
    // the background show through the subviews.
    const bool translucent = shown.alpha < 1;
    if (translucent)
        cairo_push_group(cairo);
    if (const auto* shadow = layerShadow(view))
        paint::withShadow(cairo, *shadow, [&](cairo_t* layer) { drawLooks(view, layer, shown, local); });
    else
        drawLooks(view, cairo, shown, local);
    if (translucent) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, shown.alpha);
    }
    cairo_restore(cairo);
}

bool writePng(const std::shared_ptr<Image>& image, const std::filesystem::path& file)
{
    const std::string bytes = image ? image->pngData() : std::string();
    if (bytes.empty()) {
        KVR_LOGE("nothing to draw into {}", file.string());
        return false;
    }
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    if (!ns::Files::writeAtomically(file, bytes)) {
        KVR_LOGE("cannot write the drawing to {}", file.string());
        return false;
    }
    return true;
}

} // namespace

void renderInto(const View& view, cairo_t* cairo)
{
    const Rect frame = view.frame();
    cairo_save(cairo);
    cairo_translate(cairo, -frame.x(), -frame.y());
    drawTree(view, cairo);
    cairo_restore(cairo);
}

std::shared_ptr<Image> renderImage(const View& view) { return renderImage(view, Screen::main().scale()); }

std::shared_ptr<Image> renderImage(const View& view, double scale)
{
    return Image::draw(view.frame().size, scale, [&view](cairo_t* cairo) { renderInto(view, cairo); });
}

bool render(const View& view, const std::filesystem::path& file) { return writePng(renderImage(view), file); }

std::shared_ptr<Image> renderScreenImage(double scale)
{
    auto& application = Application::shared();
    const auto key = application.keyWindow();
    const Rect screen = Screen::main().bounds();
    return Image::draw(screen.size, scale, [&](cairo_t* cairo) {
        paint::setColor(cairo, Color::blackColor());
        cairo_paint(cairo);
        // Without a key window, drawing starts at the first one. For windows A, B, C with B as
        // key, only B and C are drawn, if not hidden.
        bool reached = !key;
        for (const auto& window : application.windows()) {
            reached = reached || window == key;
            if (reached && !window->isHidden())
                drawTree(*window, cairo);
        }
    });
}

bool renderScreen(const std::filesystem::path& file) { return writePng(renderScreenImage(Screen::main().scale()), file); }

} // namespace ui
