#pragma once

#include "framework/window/UMouse.h"
#include "whiteboard/CanvasTool.h"

#include <cstdint>
#include <string>

struct EditRecord;
struct FontDescription;
struct KeyEvent;

// The text tool: a box dragged out over the board, typed into with the framework's text engine,
// and committed into the board as one text block, in the font of the text options.
class TextTool : public CanvasTool
{
public:
    enum State : int32_t
    {
        state_Idle = 0,
        state_Dragging = 1,
        state_Editing = 2,
    };
    static constexpr uint32_t maximumText = 254;

    explicit TextTool(ToolHost& host);
    ~TextTool() override;

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void Tick() override;
    // Commits the text being edited.
    void Finish() override;
    void Reset() override;
    bool IsBusy() const override { return IsEditing(); }
    void DrawFeedback(GraphicsContext* context) override;
    bool KeyDown(const KeyEvent& event) override;

    // The caret shows only while the canvas has the keyboard in an active window.
    void SetFocused(bool focused);
    // The font typed text is shown in; the engine keeps the drawing colour.
    void SetFont(const FontDescription& font);
    void SetColour(const Colour& colour);

    bool IsEditing() const { return m_box.state == state_Editing; }
    const TextBoxData& Box() const { return m_box; }
    std::string Text() const;

private:
    static void RefreshFromEdit(EditRecord* record, const Rect& area);
    MouseEvent EngineEvent(Point point, uint16_t modifiers) const;
    bool InsideBox(Point point) const;
    void DragBox(Point point, uint16_t modifiers);
    void StartEditing(Point releasePoint);
    void Commit();

    EditRecord* m_edit = nullptr;
    TextBoxData m_box{};
    bool m_pointerInside = false;
};
