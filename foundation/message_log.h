// Where reported messages go: the message log of the application. The foundation only appends
// lines; the application installs the real log at start-up. Without one, lines are dropped, as
// when no message-log document is open.
#pragma once

#include "platform/afx/core/string.h"

using LogSinkProc = void (*)(const CString& text);

// Installs the sink and returns the one it replaces (null for none).
LogSinkProc SetLogSink(LogSinkProc pfnSink);

// Appends one line to the message log.
void AddLogItem(const CString& text);
