/*
 * Checks the macros that pack words, colours and result codes against worked values.
 */
#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

#include <gtest/gtest.h>

TEST(Types, PackingMacrosSplitAndJoinWords) {
    EXPECT_EQ(MAKELONG(0x1234, 0xabcd), static_cast<LONG>(0xabcd1234u));
    EXPECT_EQ(LOWORD(0xabcd1234u), 0x1234);
    EXPECT_EQ(HIWORD(0xabcd1234u), 0xabcd);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(Types, ResultCodesCarrySeverityAndFacility) {
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    // Code 5 gains the failure bit and the Win32 facility, 0x80070005, while 0 below stays S_OK.
    EXPECT_EQ(HRESULT_FROM_WIN32(5), E_ACCESSDENIED);
    EXPECT_EQ(HRESULT_FACILITY(E_OUTOFMEMORY), static_cast<unsigned>(FACILITY_WIN32));
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
}
