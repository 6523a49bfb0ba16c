// The general settings of the program, kept in the profile: two switches (3: tell the other
// running programs), the default font of lists and the log, and the distance and delay after
// which a mouse drag starts. Loaded when made; saved whenever one is destroyed.
#pragma once

#include "foundation/named_collection.h"
#include "platform/win/gdi_types.h"

class CGeneralSettings : public CNamedCollection {
    DECLARE_DYNAMIC(CGeneralSettings)
public:
    CGeneralSettings();
    ~CGeneralSettings() override;

    virtual void RestoreName();
    virtual void Fill();

    int GetBoolSetting1() const;
    void SetBoolSetting1(BYTE nValue);
    int GetBoolSetting3() const;
    void SetBoolSetting3(BYTE nValue);
    void GetDefaultFont(LOGFONT& rLogFont) const;
    // Stores the font, then has every document template tell its views (also for the same font).
    void SetDefaultFont(const LOGFONT& logFont);
    // Pixels and milliseconds; the profile's values, which the program does not change.
    int GetDragDistance() const;
    int GetDragDelay() const;

    static const char s_szName[];
};
