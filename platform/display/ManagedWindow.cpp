/*
 * Holds one window's client pixels and geometry and passes each change on to the window manager,
 * which does the stacking, damage and paint posting. m_surface is a view that points either at
 * m_pixels or into the frame's back buffer, and the drawing code here goes through it without
 * caring which. A new content size replaces the surface first, then the bounds, and tells the
 * manager last. Finished drawing is reported as damage through ClientChanged, while Invalidate
 * gathers an area that the window's owner still has to paint.
 */
#include "platform/display/ManagedWindow.h"

#include "platform/display/WindowManager.h"
#include "platform/raster/PixelFill.h"

#include <algorithm>

namespace platform {

ManagedWindow::ManagedWindow(WindowManager& manager, uint32_t id, const WindowStyle& style,
                             const ScreenRect& content)
    : m_manager(manager), m_id(id), m_kind(style.kind),
      m_layout(FrameLayout::For(style.kind, style.resizable)),
      m_background(style.clientBackground & 0xFFFFFF), m_content(content)
{
    ResizeSurface(content.Width(), content.Height());
}

ManagedWindow::~ManagedWindow() = default;

void ManagedWindow::ResizeSurface(int32_t width, int32_t height)
{
    // A negative side would become a huge count once converted to size_t.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_surface.width && height == m_surface.height)
        return;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), m_background);
    // Keep what was drawn so the window does not flash while its owner repaints.
    int32_t keptWidth = std::min(width, m_surface.width);
    int32_t keptHeight = std::min(height, m_surface.height);
    // Rows are read through m_surface, so this also works while the pixels lie in the frame with
    // its wider stride. Going from 100x50 to 120x40 keeps 100 pixels in each of 40 rows; the 20
    // new columns stay m_background.
    for (int32_t y = 0; y < keptHeight; ++y)
        std::copy_n(m_surface.Row(y), keptWidth, pixels.data() + size_t(y) * size_t(width));
    // Only now may the old buffer go, because m_surface could still point into it during the copy.
    m_pixels = std::move(pixels);
    m_surface = {m_pixels.data(), width, height, width};
    m_inFrame = false;
}

void ManagedWindow::MoveIntoFrame(Surface& frame)
{
    if (m_inFrame)
        return;
    // Nothing is clipped here, so the content must lie wholly inside the frame.
    uint32_t* place = frame.Row(m_content.top) + m_content.left;
    for (int32_t y = 0; y < m_surface.height; ++y)
        std::copy_n(m_surface.Row(y), m_surface.width, place + size_t(y) * size_t(frame.stride));
    // m_pixels keeps its size but goes stale from here on; MoveOutOfFrame copies the rows back
    // into it without allocating.
    m_surface.pixels = place;
    m_surface.stride = frame.stride;
    m_inFrame = true;
    // Remembered separately because SetContentBounds can change m_content while the pixels still
    // lie at the old place.
    m_framePlace = m_content;
}

void ManagedWindow::MoveOutOfFrame()
{
    if (!m_inFrame)
        return;
    for (int32_t y = 0; y < m_surface.height; ++y)
        std::copy_n(m_surface.Row(y), m_surface.width,
                    m_pixels.data() + size_t(y) * size_t(m_surface.width));
    m_surface.pixels = m_pixels.data();
    m_surface.stride = m_surface.width;
    m_inFrame = false;
}

void ManagedWindow::SetTitle(std::string_view title)
{
    if (title == m_title)
        return;
    m_title.assign(title);
    m_manager.DamageFrame(this);
}

void ManagedWindow::Show(StackPosition position)
{
    m_manager.WindowShown(this, position);
}

void ManagedWindow::Hide()
{
    m_manager.WindowHidden(this);
}

bool ManagedWindow::IsActive() const
{
    return m_manager.m_active == m_id;
}

void ManagedWindow::BringToFront()
{
    m_manager.Raise(this);
    m_manager.Activate(this);
}

void ManagedWindow::SetContentBounds(const ScreenRect& content)
{
    ScreenRect normal = content;
    normal.right = std::max(normal.right, normal.left);
    normal.bottom = std::max(normal.bottom, normal.top);
    if (normal == m_content)
        return;
    // Taken before m_content changes, so the manager learns which part of the frame the window
    // leaves.
    ScreenRect oldOuter = OuterBounds();
    bool resized = normal.Width() != m_content.Width() || normal.Height() != m_content.Height();
    if (resized)
        ResizeSurface(normal.Width(), normal.Height());
    m_content = normal;
    if (resized)
        InvalidateAll();
    m_manager.WindowMoved(this, oldOuter);
}

void ManagedWindow::ClientChanged(const ScreenRect& area)
{
    if (!m_visible)
        return;
    ScreenRect changed = area.Intersect(ClientRect());
    m_manager.Damage(changed.Offset(m_content.left, m_content.top));
}

void ManagedWindow::CopyToClient(const Surface& source, int32_t x, int32_t y)
{
    ScreenRect target =
        ScreenRect{x, y, x + source.width, y + source.height}.Intersect(ClientRect());
    // target is already clipped: a source placed at x = -5 has target.left 0 and is read from its
    // column 5 on.
    for (int32_t row = target.top; row < target.bottom; ++row)
        std::copy_n(source.Row(row - y) + (target.left - x), target.Width(),
                    m_surface.Row(row) + target.left);
    ClientChanged(target);
}

bool ManagedWindow::ExchangeClientPixels(std::vector<uint32_t>& pixels)
{
    // While the surface lies in the frame, m_pixels is not what is shown, so swapping it would
    // change nothing visible.
    if (m_inFrame || pixels.size() != size_t(m_surface.width) * size_t(m_surface.height))
        return false;
    m_pixels.swap(pixels);
    m_surface.pixels = m_pixels.data();
    ClientChanged(ClientRect());
    return true;
}

void ManagedWindow::Invalidate(const ScreenRect& area)
{
    // The area is gathered even while the window is hidden; only the posting of a paint depends on
    // visibility.
    m_invalid = m_invalid.Union(area.Intersect(ClientRect()));
    if (m_visible)
        m_manager.PostPaint(this);
}

void ManagedWindow::InvalidateAll()
{
    Invalidate(ClientRect());
}

} // namespace platform
