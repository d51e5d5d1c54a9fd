#pragma once

#include "framework/views/CWindow.h"
#include "whiteboard/OptionDialogParts.h"

#include <array>
#include <cstdint>
#include <string>

class CButtonPopupView;
class CCheckBoxView;
class CContainerView;
class CMenuListView;
struct FontDescription;

// The text options dialog: the face, the size in pixels and the four style bits of the text
// the text tool commits. The font is read from it each time text is committed or sent.
class CMyTextOptionsWindow : public CWindow
{
public:
    static constexpr uint32_t okIdentifier = 270;

    CMyTextOptionsWindow();

    // Shows the dialog with the size field's text selected.
    void ShowWithSizeSelected();
    // Fills the description from the dialog. A size of 0 or above 255 is corrected in the field
    // to the nearer bound, which is selected, and false is returned with the size and style
    // left unset.
    bool Describe(FontDescription& description);

    // What the dialog holds, as it holds it.
    std::string FaceName() const;
    std::string SizeText() const;
    uint32_t StyleBits() const;

    CMenuListView& FaceMenu() const { return *m_faces; }
    const OptionDialogParts::Field& SizeField() const { return m_size; }
    // Bold, italic, underline and outline, in the order of their style bits.
    CCheckBoxView& StyleBox(size_t index) const { return *m_styles[index]; }

private:
    CContainerView* m_root = nullptr;
    CButtonPopupView* m_facePopup = nullptr;
    CMenuListView* m_faces = nullptr;
    OptionDialogParts::Field m_size;
    std::array<CCheckBoxView*, 4> m_styles{};
};
