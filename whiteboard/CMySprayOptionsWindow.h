#pragma once

#include "framework/views/CWindow.h"
#include "whiteboard/OptionDialogParts.h"

#include <cstdint>

class CContainerView;

// The spray options dialog: the radius and the flow, each from 1 to 255.
class CMySprayOptionsWindow : public CWindow
{
public:
    static constexpr uint32_t okIdentifier = 265;
    static constexpr uint32_t cancelIdentifier = 266;

    CMySprayOptionsWindow();

    // Shows the dialog with both fields' text selected, the radius taking the keyboard.
    void ShowWithFieldsSelected();
    // Reads both fields. A value out of range (the flow is tested first) is corrected in its
    // field to the nearer bound, with a beep, and false is returned.
    bool ReadOptions(int32_t& radius, int32_t& flow);
    // Puts the values in the fields as decimal text, as the preferences hand them over.
    void SetOptions(int32_t radius, int32_t flow);

    const OptionDialogParts::Field& RadiusField() const { return m_radius; }
    const OptionDialogParts::Field& FlowField() const { return m_flow; }

private:
    CContainerView* m_root = nullptr;
    OptionDialogParts::Field m_radius;
    OptionDialogParts::Field m_flow;
};
