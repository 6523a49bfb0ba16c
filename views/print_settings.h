// The printing choices that persist between runs: the scale mode, the sheet size, the scale
// percent and the offsets of the print dialog, and the printer orientation the application gives
// the default printer. One set for the program, made by the application at start-up.
#pragma once

#include "foundation/named_collection.h"

class CPrintSettings : public CNamedCollection {
    DECLARE_DYNAMIC(CPrintSettings)
public:
    // Item ids (their names are the texts of the same string numbers).
    static constexpr UINT kScaleMode = 2164;    // 0 fit to the page, 1 sheet size, 2 percent
    static constexpr UINT kSizeIndex = 2165;    // one of five sheet sizes
    static constexpr UINT kPercent = 2166;      // scaled by kStoreFactor
    static constexpr UINT kOffsetX = 2167;      // scaled by kStoreFactor
    static constexpr UINT kOffsetY = 2168;      // scaled by kStoreFactor
    static constexpr UINT kOrientation = 59418; // 1 portrait, otherwise landscape
    // Percent and offsets are kept in tenths.
    static constexpr double kStoreFactor = 10.0;
    static constexpr double kLoadFactor = 0.1;

    // Makes the items and loads them from the profile; the set is the program's while it lives.
    CPrintSettings();
    // Saves the items to the profile.
    ~CPrintSettings() override;

    // The program's set, or null while there is none.
    static CPrintSettings* GetCurrent();

    CString GetValueText(UINT nID) const;
    void SetValueText(UINT nID, LPCSTR lpszText);
    int GetInt(UINT nID) const;
    void SetInt(UINT nID, int nValue);
};
