#pragma once

#include "framework/views/CViewHandler.h"

// A handler that owns the views it holds. Iteration: start with cursor 0; each call advances
// the cursor and yields the next view, false when there is none.
class CViewContainer : public CViewHandler
{
public:
    virtual bool NextView(CView*& view, uint32_t& cursor) = 0;
};
