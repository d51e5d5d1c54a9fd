/*
 * Empty defaults: a subclass overrides only the drag steps it supports, and the rest stay refused.
 */
#include "framework/views/CDragAndDropHandler.h"

void CDragAndDropHandler::HandleBeginDrag(CDragAndDroppable*, const MouseEvent&)
{
}

bool CDragAndDropHandler::HandleAcceptsDrag(CDragAndDroppable*, void*)
{
    return false;
}

bool CDragAndDropHandler::HandleDrop(CDragAndDroppable*, const DragEvent&)
{
    return false;
}
