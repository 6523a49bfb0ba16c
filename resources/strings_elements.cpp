// Texts of the design elements: the names of the built-in properties that their tables add.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_elementStrings[] = {
    {3457, "Mirrored"},    {3463, "X1"},         {3464, "Y1"},         {3465, "X2"},
    {3466, "Y2"},          {3467, "Line style"}, {3468, "Fill style"}, {3469, "Line width"},
    {3470, "Fill colour"}, {3471, "Start X"},    {3472, "Start Y"},    {3473, "End X"},
    {3474, "End Y"},       {3475, "Left"},       {3476, "Right"},      {3477, "Top"},
    {3478, "Bottom"},      {3479, "Text"},       {3819, "Anchor X"},   {3820, "Anchor Y"},
};

const WdResourceRegistrar s_registrar(s_elementStrings);

} // namespace
