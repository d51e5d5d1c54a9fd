#include "app/CMyApplication.h"

#include "framework/views/CWindow.h"
#include "framework/views/HitRecord.h"
#include "framework/window/UApplication.h"
#include "whiteboard/CMyPaletteWindow.h"

// The command dispatcher: every control's hit ends here, by its identifier.
void CMyApplication::Hit(CWindow* window, const HitRecord& hit)
{
    ToolButtonRequest request;
    if (m_whiteboardWindows->HandleHit(hit, m_askBeforeErasing, request)) {
        if (hit.identifier == CMyPaletteWindow::paletteIdentifier)
            PaletteColourToChat();
        // FIXME: show the erase confirmation and the tool option dialogs once they exist; until
        // then the erase that waits for confirmation only beeps, as the dialog would.
        if (request == ToolButtonRequest::ConfirmErase)
            UApplication::Beep();
        return;
    }
    if (GroupHit(window, hit))
        return;
    if (hit.identifier == hitId_Window && window == &m_whiteboardWindows->Whiteboard())
        UserQuit();
}
