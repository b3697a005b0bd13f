// Text for the XML documents the program writes (the plot): any bytes in, well-formed XML character data out.
//
// The texts come from the operator (station and system names of any bytes: one that is not well-formed UTF-8 is cut
// to 30 bytes wherever they end, so it may end in the middle of a sequence) and from the program's own tables.
// Whatever they hold, the output is UTF-8 that a strict XML reader accepts, and a browser shows what it would have
// shown for the same bytes in a page of its own:
//
// - the five special characters become references: & &amp;  < &lt;  > &gt;  " &quot;  ' &apos;
// - a well-formed UTF-8 sequence of a character that XML allows is kept as it is;
// - every maximal subpart of an ill-formed sequence (fields/utf8.h) becomes one U+FFFD REPLACEMENT CHARACTER, as the
//   Unicode Standard recommends and browsers decode: a byte that cannot begin a sequence (a stray continuation byte
//   80..BF, C0, C1, F5..FF) is one subpart; a lead byte followed by fewer continuation bytes than it needs, or by one
//   outside the range its lead allows, is one subpart together with the continuation bytes that fitted. So the
//   UTF-16 surrogate U+D800 encoded in UTF-8 (ED A0 80) gives three U+FFFD, the overlong "/" (C0 AF) two, a cut "é"
//   (C3) one;
// - a character that XML does not allow becomes one U+FFFD: the controls U+0000..U+001F but the tab (line feed and
//   carriage return too, which an attribute value would not keep), and the noncharacters U+FFFE and U+FFFF.
#pragma once

#include <string>
#include <string_view>

namespace ionomonth {

// U+FFFD in UTF-8.
inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// Appends `text` as XML text, fit for character data and for attribute values in either quotes.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace ionomonth
