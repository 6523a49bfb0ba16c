#include "foundation/message_log.h"

namespace {
LogSinkProc s_pfnSink = nullptr;
}

LogSinkProc SetLogSink(LogSinkProc pfnSink) {
    LogSinkProc pfnOld = s_pfnSink;
    s_pfnSink = pfnSink;
    return pfnOld;
}

void AddLogItem(const CString& text) {
    if (s_pfnSink != nullptr)
        s_pfnSink(text);
}
