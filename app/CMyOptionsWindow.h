#pragma once

#include "app/PreferenceRecord.h"
#include "app/PrivilegeBoxes.h"
#include "framework/views/CWindow.h"

#include <memory>

class CCheckBoxView;
class CContainerView;
class CTabbedView;
class CTextView;

// "Options": every setting the preferences keep but window positions and tool settings, on
// three tabs. Built once, shown and hidden.
class CMyOptionsWindow : public CWindow
{
public:
    static constexpr uint32_t okIdentifier = 260;
    static constexpr uint32_t cancelIdentifier = 261;
    static constexpr uint32_t viewWhiteboardIdentifier = 262;
    static constexpr uint32_t drawIdentifier = 263;
    static constexpr uint32_t viewChatIdentifier = 264;
    static constexpr int32_t smallestChatFontSize = 1;
    static constexpr int32_t largestChatFontSize = 50;

    CMyOptionsWindow();
    ~CMyOptionsWindow() override;

    // Shows the settings on the first tab, the whole name selected.
    void Fill(const PreferenceRecord& settings);
    // A chat font size outside 1 to 50 is put right in its field; true when it had to be.
    bool CorrectChatFontSize();
    // The settings as the dialog shows them, over the other fields of the record.
    void Read(PreferenceRecord& settings) const;
    // After a click on a default-privilege box that others depend on.
    void KeepDependencies() { m_privileges->KeepDependencies(); }

    uint16_t CurrentTab() const;

private:
    CContainerView* NewPane(uint16_t tab);
    void BuildGeneral(CContainerView* pane);
    void BuildIncoming(CContainerView* pane);
    void BuildAdvanced(CContainerView* pane);

    CTabbedView* m_tabs = nullptr;
    CTextView* m_name = nullptr;
    CCheckBoxView* m_playSounds = nullptr;
    CCheckBoxView* m_fastConnection = nullptr;
    CTextView* m_chatFontSize = nullptr;
    CCheckBoxView* m_askBeforeErasing = nullptr;
    CCheckBoxView* m_askBeforeRedirecting = nullptr;
    CTextView* m_maxGuests = nullptr;
    std::unique_ptr<PrivilegeBoxes> m_privileges;
    // Ask, always allow, always deny: one radio group.
    CCheckBoxView* m_policies[3] = {};
    CCheckBoxView* m_useFirewall = nullptr;
    CTextView* m_firewallHost = nullptr;
};
