// Captures what the reporting path writes: the log lines through the message-log sink and the
// boxes through the scripted message box.
#pragma once

#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "platform/win/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ReportTest : public testing::Test {
protected:
    void SetUp() override {
        s_lines.clear();
        m_pfnOldSink = SetLogSink(&Capture);
        WdResetMessageBoxScript();
        g_messageBoxesOn = TRUE;
    }
    void TearDown() override {
        SetLogSink(m_pfnOldSink);
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        g_messageBoxesOn = TRUE;
    }

    static const std::vector<std::string>& Lines() { return s_lines; }
    static std::vector<WdShownMessageBox> Boxes() { return WdShownMessageBoxes(); }

private:
    static void Capture(const CString& text) { s_lines.emplace_back(text.GetString()); }

    static inline std::vector<std::string> s_lines;
    LogSinkProc m_pfnOldSink = nullptr;
};
