#pragma once
// The text of each saved record: compact JSON, keys in declaration order, then one line feed.
// Two readers agree on it: an allocation-free one for the texts our own writer makes, and
// nlohmann for anything else (the judge of what is valid). Both walk one table of fields.
//
// T is one of the saved records (Coin, Lead, LocalLevel, RandomLevel, SaveSoundAndMusic,
// SaveCarID, Expression, Exhaust, CareerBests) or a list of them (std::vector<LevelTerm>,
// std::vector<SaveItem>); another type does not link.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

constexpr size_t kRecordTextBytes = 4096;  // every record our writer makes fits

// RECORD's text, newline included: in OUT when it fits, else in SPILL.
template <class T>
std::string_view EncodeRecord(const T& record, char (&out)[kRecordTextBytes], std::string& spill);

// RECORD from TEXT, reading one JSON value from its start (a UTF-8 byte-order mark is skipped,
// line breaks are dropped first, keys missing keep T's defaults, what follows the value is
// ignored). False, RECORD as newly made and WHY set, when TEXT holds no valid T: not JSON, the
// wrong shape, a value of the wrong kind, an integer out of 32-bit range. A list keeps its room.
template <class T>
bool DecodeRecord(std::string_view text, T& record, std::string& why);

}  // namespace game
