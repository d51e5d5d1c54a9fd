/*
 * Builds six check boxes and converts between their state and a mask of privilege bits. One index
 * runs through boxRows, m_boxes, the constructor's reports and the dependencies, so reordering one
 * means reordering all. Set spreads a mask over the boxes and Privileges collects it again; bits
 * that have no box are lost on the way.
 */
#include "app/PrivilegeBoxes.h"

#include "framework/views/CCheckBoxView.h"
#include "framework/views/CContainerView.h"
#include "shared/SharedNumbers.h"

#include <cstring>

namespace {

struct BoxRow
{
    const char* title;
    uint32_t privilege;
    int32_t indent;
};

constexpr BoxRow boxRows[PrivilegeBoxes::boxCount] = {
    {"Can View WhiteBoard", Privilege::ViewWhiteboard, 0},
    {"Can Draw", Privilege::Draw, 20},
    {"Can Paste", Privilege::Paste, 40},
    {"Can View Chat", Privilege::ViewChat, 0},
    {"Can Participate in Chat", Privilege::Chat, 20},
    {"Can Change Other Users' Privileges", Privilege::ChangeOthers, 0},
};

// Which box may only be checked while which other one is, in the order they must be kept so
// that unchecking Can View WhiteBoard also takes Can Paste along.
struct Dependency
{
    int dependent;
    int condition;
};
// Unchecking box 0 clears box 1 through the first pair, and the second pair then finds box 1 off
// and clears box 2. With those two swapped, box 2 would stay checked.
constexpr Dependency dependencies[] = {{1, 0}, {2, 1}, {4, 3}};

} // namespace

PrivilegeBoxes::PrivilegeBoxes(CContainerView* root, int32_t left, int32_t top, int32_t right,
                               int32_t rowHeight, const Identifiers& identifiers)
{
    // In the order of boxRows, with 0 for the boxes nothing depends on.
    const uint32_t reports[boxCount] = {
        identifiers.viewWhiteboard, identifiers.draw, 0, identifiers.viewChat, 0, 0};
    for (int i = 0; i < boxCount; ++i) {
        const BoxRow& row = boxRows[i];
        int32_t rowTop = top + rowHeight * i;
        // The box is 18 high whatever rowHeight is. This class keeps only a plain pointer and
        // deletes none of its boxes.
        auto* box = new CCheckBoxView(root, {left + row.indent, rowTop, right, rowTop + 18});
        box->SetTitle(row.title, uint32_t(std::strlen(row.title)));
        box->identifier = reports[i];
        box->SetVisible(true);
        m_boxes[i] = box;
    }
}

void PrivilegeBoxes::Set(uint32_t privileges)
{
    for (int i = 0; i < boxCount; ++i)
        m_boxes[i]->SetValue((privileges & boxRows[i].privilege) ? 1 : 0);
    // Runs once all boxes have their values, because it compares them: a mask with Paste but not
    // Draw ends with Can Paste unchecked.
    KeepDependencies();
}

void PrivilegeBoxes::KeepDependencies()
{
    for (auto [dependent, condition] : dependencies) {
        CCheckBoxView* box = m_boxes[dependent];
        bool allowed = m_boxes[condition]->Value() != 0;
        box->SetEnabled(allowed);
        // The earlier check is not remembered, so the box comes back enabled but unchecked.
        if (!allowed)
            box->SetValue(0);
    }
}

uint32_t PrivilegeBoxes::Privileges() const
{
    uint32_t privileges = 0;
    for (int i = 0; i < boxCount; ++i) {
        if (m_boxes[i]->Value())
            privileges |= boxRows[i].privilege;
    }
    return privileges;
}
