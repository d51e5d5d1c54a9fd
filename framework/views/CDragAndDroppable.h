#pragma once

class CDragAndDropHandler;

// Something whose drags a CDragAndDropHandler (not owned) decides about; none at first.
class CDragAndDroppable
{
public:
    virtual ~CDragAndDroppable() = default;

    virtual void SetDragHandler(CDragAndDropHandler* handler) { m_dragHandler = handler; }
    CDragAndDropHandler* DragHandler() const { return m_dragHandler; }

private:
    CDragAndDropHandler* m_dragHandler = nullptr;
};
