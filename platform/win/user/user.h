// The window manager: everything the layers above use of it.
#pragma once

#include "platform/win/user/drop_files.h"
#include "platform/win/user/hook.h"
#include "platform/win/user/input.h"
#include "platform/win/user/mdi.h"
#include "platform/win/user/menu_bar.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/messages.h"
#include "platform/win/user/metrics.h"
#include "platform/win/user/paint.h"
#include "platform/win/user/scroll.h"
#include "platform/win/user/window.h"
