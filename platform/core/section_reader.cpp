/*
 * Reads optional keys of one section into the caller's variables, leaving a variable untouched
 * when its key is absent, so defaults survive. The reader and section are held by reference and
 * must outlive this object.
 */
#include "platform/core/section_reader.h"

namespace platform {

SectionReader::SectionReader(const JsonReader& reader, const Json& section, std::string place,
                             std::initializer_list<std::string_view> keys)
    : reader_(reader), section_(section), place_(std::move(place)) {
  // Checks the section against the allowed keys before any value is read.
  reader_.ExpectObject(section_, place_, keys);
}

void SectionReader::Read(std::string_view key, bool& out) const {
  if (Has(key)) out = reader_.Bool(At(key), Place(key));
}

void SectionReader::Read(std::string_view key, std::string& out) const {
  if (Has(key)) out = reader_.Text(At(key), Place(key));
}

void SectionReader::Read(std::string_view key, int& out, int min, int max) const {
  if (Has(key)) out = reader_.Integer(At(key), Place(key), min, max);
}

void SectionReader::Read(std::string_view key, double& out, double min, double max) const {
  if (Has(key)) out = reader_.Number(At(key), Place(key), min, max);
}

}  // namespace platform
