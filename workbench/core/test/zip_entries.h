/*
 * Reads every member of a zip file into a map from member name to content. The
 * end-of-central-directory record gives the entry count and the start of the central directory.
 * Each central header gives a member's method, sizes and local-header offset, and the local
 * header's own name and extra lengths locate the data. Stored members are copied; other members
 * are inflated as raw deflate with zlib.
 */
#pragma once
// Reads the members of a zip file (a workbook) for tests: the central directory gives each
// member's compressed size and local header, and zlib inflates the raw deflate data.

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace tavrel::workbench::testkit {

// An unreadable file gives an empty string, so no signature is found and the map is empty.
inline std::map<std::string, std::string> ZipEntries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string zip = buffer.str();
    // Zip fields are little-endian. Bytes are widened through uint8_t so that high bytes are not
    // sign-extended.
    auto u16 = [&zip](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(zip[at]) | static_cast<uint8_t>(zip[at + 1]) << 8); };
    auto u32 = [&u16](size_t at) { return u16(at) | u16(at + 2) << 16; };

    std::map<std::string, std::string> entries;
    // rfind locates the last end-of-central-directory signature. The fixed part of that record is
    // 22 bytes.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > zip.size()) return entries;
    // Offset 16 of the record holds the offset of the central directory, and offset 10 holds the
    // total number of entries.
    size_t at = u32(end + 16);
    for (uint32_t n = u16(end + 10); n > 0 && at + 46 <= zip.size(); --n) {
        const uint32_t method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
        const uint32_t nameLength = u16(at + 28), extra = u16(at + 30), comment = u16(at + 32);
        const uint32_t local = u32(at + 42);
        const std::string name = zip.substr(at + 46, nameLength);
        // A central header is 46 fixed bytes followed by the name, the extra field and the
        // comment.
        at += 46 + nameLength + extra + comment;
        if (local + 30 > zip.size()) break;
        // The local header's name and extra lengths, at offsets 26 and 28, can differ from the
        // central ones, so the data offset is taken from the local header.
        const size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size()) break;
        // Sized to the uncompressed size from the central header; inflate writes at most that many
        // bytes.
        std::string content(size, '\0');
        if (method == 0) {
            content = zip.substr(data, packed);
        } else {
            z_stream z{};
            // A negative window size selects raw deflate with no zlib header or checksum, as zip
            // members store it.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(content.data());
            z.avail_out = size;
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
        }
        // A repeated name keeps the content of the later entry.
        entries[name] = content;
    }
    return entries;
}

}  // namespace tavrel::workbench::testkit
