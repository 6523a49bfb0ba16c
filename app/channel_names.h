// The fixed names and texts of the channel between running programs. Every participant must
// agree on all of them, so the test peer includes this header too.
#pragma once

#include <cstddef>
#include <cstdint>

// The registered window message that wakes a participant: wParam is the notice code.
constexpr char kChannelMessageName[] = "Wiredraw.Channel";
// The variable whose value, when set, replaces the default prefix of the block names.
constexpr char kChannelPrefixVariable[] = "WIREDRAW_CHANNEL";
constexpr char kChannelDefaultPrefix[] = "Local\\Wiredraw";
// The block names: the prefix and a suffix of each block's own.
constexpr char kRecordBlockFormat[] = "%s.Names";
constexpr char kObjectBlockFormat[] = "%s.Objects";
// A block name holds at most this many characters; a longer prefix attaches nothing.
constexpr size_t kChannelMaxBlockName = 259;

// What the value text of an object record holds: at most 7 characters; a new record starts with
// the initial text.
constexpr char kValueTextFormat[] = "%.7s";
constexpr char kInitialValueText[] = "-";

// The two refusals of an attachment.
constexpr char kRefusalNotChannel[] = "Channel: a memory block of the channel's name is not a channel block; "
                                      "this copy runs without the channel.";
constexpr char kRefusalInUse[] = "Channel: another copy of this program takes part in the channel; "
                                 "this copy runs without it.";

// Block layout.
constexpr uint32_t kChannelMagic = 951013;
constexpr size_t kRecordBlockSize = 100000;
constexpr size_t kObjectBlockSize = 500000;
constexpr size_t kChannelHeaderSize = 161;
constexpr size_t kOffsetReserved = 0;
constexpr size_t kOffsetMagic = 4;
constexpr size_t kOffsetWindows = 8; // three 32-bit slots, one per participant
constexpr size_t kOffsetState = 20;
constexpr size_t kOffsetRecordCount = 24;
constexpr size_t kOffsetUsedBytes = 28;
constexpr size_t kOffsetText = 32;
constexpr size_t kTextFieldSize = 128;
constexpr size_t kOffsetSeparator = 160;
constexpr int kChannelSlots = 3;

// Object records: reserved, handle, second handle, type, value text, then the two names.
constexpr size_t kObjectRecordHandle = 4;
constexpr size_t kObjectRecordSecondHandle = 8;
constexpr size_t kObjectRecordType = 12;
constexpr size_t kObjectRecordValue = 16;
constexpr size_t kValueFieldSize = 8;
constexpr size_t kObjectRecordNames = 24;

// Naming states of the record block.
constexpr int kNamingOwn = 0;
constexpr int kNamingThroughInstance = 1;
constexpr int kNamingOff = 2;

// Notice codes.
constexpr int kNoticeRequest = 0;
constexpr int kNoticeObjectList = 1;
constexpr int kNoticeValues = 2;
constexpr int kNoticeRecords = 3;
constexpr int kNoticeDesignName = 4;

// Name record codes this program writes.
constexpr int kRecordLabel = 0;
constexpr int kRecordPin = 1;
constexpr int kRecordInstance = 2;
