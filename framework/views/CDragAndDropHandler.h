#pragma once

#include "framework/views/DragEvent.h"
#include "framework/window/UMouse.h"

class CDragAndDroppable;

// Decides what a droppable view does with drags. The defaults refuse every drag and start
// none; the program installs no handler of its own.
class CDragAndDropHandler
{
public:
    virtual ~CDragAndDropHandler() = default;

    virtual void HandleBeginDrag(CDragAndDroppable* droppable, const MouseEvent& event);
    virtual bool HandleAcceptsDrag(CDragAndDroppable* droppable, void* drag);
    virtual bool HandleDrop(CDragAndDroppable* droppable, const DragEvent& event);
};
