#include "foundation/message_log.h"

#include <utility>

namespace {
LogSinkProc s_pfnSink = nullptr;
}

LogSinkProc SetLogSink(LogSinkProc pfnSink) {
    return std::exchange(s_pfnSink, pfnSink);
}

void AddLogItem(const CString& text) {
    if (s_pfnSink != nullptr)
        s_pfnSink(text);
}
