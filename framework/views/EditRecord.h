#pragma once

#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>
#include <string>
#include <vector>

struct EditRecord;

using EditRefreshProc = void (*)(EditRecord* record, const Rect& area);

// One block of editable text with its line table and selection; made and used only through
// UTextEdit. Offsets are byte offsets into the text.
struct EditRecord
{
    Rect textRect;  // lines are laid out to its width and drawn from its top
    Rect caretRect; // one pixel wide, one line high
    TextStyle* font = nullptr;
    int32_t lineHeight = 0;

    bool lineTableValid = false;
    bool selectionRegionValid = false;
    bool caretRectValid = false;
    bool active = false;
    bool tracking = false;
    bool caretShown = false;
    bool editable = true;
    bool selectable = true;

    uint32_t selectionStart = 0;
    uint32_t selectionEnd = 0;
    // The end of the selection that keyboard extension and mouse tracking keep still, and the
    // end that moves.
    uint32_t anchor = 0;
    uint32_t movingEnd = 0;
    uint32_t caretBlinkDeadline = 0;
    uint32_t wordAnchorStart = 0;
    uint32_t wordAnchorEnd = 0;
    uint32_t lastClickTime = 0;
    uint32_t lastClickOffset = 0;
    int32_t clickCount = 0;

    EditRefreshProc refresh = nullptr;
    void* owner = nullptr;

    std::string text;
    // Entry 0 is 0; entry k is the offset just after display line k, so line k covers
    // [entry k-1, entry k). A text ending in a carriage return has one more, empty, line.
    std::vector<int32_t> lineEnds{0, 0};
    int32_t lineCount = 1;
    uint16_t margin = 0;
    Region* selectionRegion = nullptr;
    // The rectangles that make up the selection region: at most three.
    std::vector<Rect> selectionRects;
};
