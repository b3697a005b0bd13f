// What the first bytes of an input file say about it: whether it is an SAO.XML document rather than record lines, and
// which encoding the XML parser must be told when it is made.
//
// A file is SAO.XML when its first byte that is not white space (blank, tab, CR, LF), after a UTF-8 byte-order mark
// if it has one, is '<': no line of records begins so, for every record begins with digits or blanks.
#pragma once

#include <string_view>

namespace ionomonth {

// Whether the file that begins with `first_bytes` is an SAO.XML document. `first_bytes` is what the file's first
// read gave: a file whose first read held white space only is taken for record lines.
[[nodiscard]] bool begins_as_sao_xml(std::string_view first_bytes) noexcept;

// The encoding to tell the XML parser when it is made, for a document that begins with `first_bytes`: none (null)
// where the document says its own, by a UTF-8 byte-order mark or by an encoding in its XML declaration; otherwise
// ISO-8859-1, for station files without either are written in latin-1 as often as in UTF-8 (and every value that the
// month takes is ASCII, the same in both).
[[nodiscard]] const char* sao_xml_encoding(std::string_view first_bytes) noexcept;

}  // namespace ionomonth
