// Texts of the design database core: the boolean texts and the names of the enumeration values
// (value-name tables 1 to 8, entry i naming the value i).
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_dbcoreStrings[] = {
    {3532, "No"},
    {3533, "Yes"},
    // Table 1: signal types.
    {3860, "Unspecified"},
    {3861, "Input"},
    {3862, "Output"},
    {3863, "Bidirectional"},
    {3864, "Passive"},
    {3865, "Power"},
    {3866, "Open collector"},
    {3867, "Tri-state"},
    // Table 2: style value s1 and page choices.
    {3868, "None"},
    {3869, "Thin"},
    {3870, "Medium"},
    {3871, "Thick"},
    {3872, "Extra thick"},
    // Table 3: style value s2 and page choices.
    {3873, "Solid"},
    {3874, "Dashed"},
    {3875, "Dotted"},
    // Table 4: style value s3.
    {3876, "Left"},
    {3877, "Centre"},
    {3878, "Right"},
    // Table 5: style value s4.
    {3879, "Plain"},
    {3880, "Arrow"},
    {3881, "Open arrow"},
    {3882, "Dot"},
    {3883, "Bar"},
    {3884, "Diamond"},
    // Table 6: orientation.
    {3885, "0"},
    {3886, "90"},
    {3887, "180"},
    {3888, "270"},
    // Table 7: display byte and colour values.
    {3889, "Colour 0"},
    {3890, "Colour 1"},
    {3891, "Colour 2"},
    {3892, "Colour 3"},
    {3893, "Colour 4"},
    {3894, "Colour 5"},
    {3895, "Colour 6"},
    {3896, "Colour 7"},
    {3897, "Colour 8"},
    {3898, "Colour 9"},
    {3899, "Colour 10"},
    {3900, "Colour 11"},
    {3901, "Colour 12"},
    {3902, "Colour 13"},
    {3903, "Colour 14"},
    {3904, "Colour 15"},
    {3905, "Colour 16"},
    {3906, "Colour 17"},
    {3907, "Colour 18"},
    {3908, "Colour 19"},
    {3909, "Colour 20"},
    {3910, "Colour 21"},
    {3911, "Colour 22"},
    {3912, "Colour 23"},
    {3913, "Colour 24"},
    {3914, "Colour 25"},
    {3915, "Colour 26"},
    {3916, "Colour 27"},
    {3917, "Colour 28"},
    {3918, "Colour 29"},
    {3919, "Colour 30"},
    {3920, "Colour 31"},
    {3921, "Colour 32"},
    {3922, "Colour 33"},
    {3923, "Colour 34"},
    {3924, "Colour 35"},
    {3925, "Colour 36"},
    {3926, "Colour 37"},
    {3927, "Colour 38"},
    {3928, "Colour 39"},
    {3929, "Colour 40"},
    {3930, "Colour 41"},
    {3931, "Colour 42"},
    {3932, "Colour 43"},
    {3933, "Colour 44"},
    {3934, "Colour 45"},
    {3935, "Colour 46"},
    {3936, "Colour 47"},
    {3937, "Default"},
    // Table 8: instance states.
    {3938, "Own"},
    {3939, "Shared"},
    {3940, "Default"},
};

const WdResourceRegistrar s_registrar(s_dbcoreStrings);

} // namespace
