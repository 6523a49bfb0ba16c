// Icons of the main frame (4002) and of the message log's window (2003): black on white.
#include "platform/win/kernel/resource.h"
#include "platform/win/user/input.h"
#include "resources/editor_ids.h"

namespace {

// A sheet with a symbol, its pins and a wire.
const char* const s_mainIconRows[] = {
    "                                ", "  ############################  ",
    "  #oooooooooooooooooooooooooo#  ", "  #oooooooooooooooooooooooooo#  ",
    "  #oooooooo##########oooooooo#  ", "  #oooooooo#oooooooo#oooooooo#  ",
    "  #oooo#####oooooooo#####oooo#  ", "  #oooooooo#oooooooo#oooo#ooo#  ",
    "  #oooooooo#oooooooo#oooo#ooo#  ", "  #oooo#####oooooooo#oooo#ooo#  ",
    "  #oooooooo#oooooooo#oooo#ooo#  ", "  #oooooooo#oooooooo#oooo#ooo#  ",
    "  #oooo#####oooooooo#####oooo#  ", "  #oooooooo#oooooooo#oooooooo#  ",
    "  #oooooooo##########oooooooo#  ", "  #oooooooooooooooooooooooooo#  ",
    "  #oooooooooooooooooooooooooo#  ", "  #oooo####################oo#  ",
    "  #oooo#oooooooooooooooooooo#o  ", "  #oooo#oooooooooooooooooooo#o  ",
    "  #ooo###ooooooooooooooooooo#o  ", "  #ooo###ooooooooooooooooooo#o  ",
    "  #oooo#ooooooooooooooooooooo#  ", "  #oooo#ooooooooooooooooooooo#  ",
    "  #oooo#################ooooo#  ", "  #oooooooooooooooooooooooooo#  ",
    "  #oooooooooooooooooooooooooo#  ", "  #oooooooooooooooooooooooooo#  ",
    "  ############################  ", "                                ",
    "                                ", "                                ",
};

// A page of lines.
const char* const s_logIconRows[] = {
    "                                ", "    ######################      ",
    "    #oooooooooooooooooooo##     ", "    #oooooooooooooooooooo#o#    ",
    "    #oo##############oooo#oo#   ", "    #oooooooooooooooooooo#####  ",
    "    #oo#################oooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo###########oooooooooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo##################ooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo#############oooooooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo####################o#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo##########oooooooooo#    ", "    #oooooooooooooooooooooooo#  ",
    "    #oo################ooooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oo#########ooooooooooo#    ", "    #oooooooooooooooooooooooo#  ",
    "    #oo##################ooo#   ", "    #oooooooooooooooooooooooo#  ",
    "    #oooooooooooooooooooooooo#  ", "    ##########################  ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
};

// The image is 32 by 32, and the rows array above has to match it: 32 strings of 32 characters,
// written two to a source line. The pair {16, 16} is the middle of that square. In the rows '#'
// draws the black strokes and 'o' the white paper.
const WdImageResource s_mainIcon{32, 32, {16, 16}, s_mainIconRows, nullptr};
// This takes the same size and middle point as the main icon. The drawing ends at row 25, and
// blank rows fill it up to 32, so that the array still covers the stated height.
const WdImageResource s_logIcon{32, 32, {16, 16}, s_logIconRows, nullptr};

// Each entry points at an image description, and its size is that of the description, not of the
// pixels. The pixels stay in the row arrays, which the description reaches by pointer.
const WdResourceEntry s_appIcons[] = {
    {3 /* RT_ICON */, IDR_MAINFRAME, &s_mainIcon, sizeof s_mainIcon},
    {3 /* RT_ICON */, IDR_LOGTYPE, &s_logIcon, sizeof s_logIcon},
};

// The constructor runs during static initialisation, and nothing else here names the object. The
// table and the images stand above it because objects in one file are initialised in the order of
// their definitions.
const WdResourceRegistrar s_appIconRegistrar(s_appIcons);

} // namespace
