// CButtonRowsPage: a settings page with one button per member of its collection, each button's
// control id the member's id. A click of one of them goes to OnRowButton; other commands go on to
// the page.
#pragma once

#include "platform/afx/dialogs/property_sheet.h"

#include <map>
#include <memory>

template <class TButton>
class CButtonRowsPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT nId = LOWORD(wParam);
        if (HIWORD(wParam) == BN_CLICKED && m_buttons.count(nId) != 0) {
            OnRowButton(nId);
            return TRUE;
        }
        return CPropertyPage::OnCommand(wParam, lParam);
    }

    // The button of the id, or null for an id the page has no button for.
    TButton* GetButton(UINT nId) const {
        auto it = m_buttons.find(nId);
        return it != m_buttons.end() ? it->second.get() : nullptr;
    }

protected:
    virtual void OnRowButton(UINT nId) = 0;

    std::map<UINT, std::unique_ptr<TButton>> m_buttons;
};
