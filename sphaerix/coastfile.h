#pragma once
// Reader of the coastline data file: headerless 8-byte records of four signed
// 16-bit little-endian integers (Kind, X, Y, Z), read by record number.
// One reader exists for the whole program; a drawing pass opens, reads and
// closes it within a single call. Every failure throws IoError.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sphaerix {

// One record of the file; X, Y, Z are model coordinates (units of ModelRadius = 19000).
struct CoastRecord {
    std::int16_t Kind = 0;
    std::int16_t X = 0;  // in a Region record: the region code
    std::int16_t Y = 0;
    std::int16_t Z = 0;
};

// Record kinds; any other Kind is skipped by the drawing.
enum CoastKind : std::int16_t {
    FirstPoint = 1,    // begins a polygon; also its closing point
    NextPoint = 2,     // next corner of the current polygon
    ClosePolygon = 3,  // ends and draws the current polygon
    Region = 88,       // begins a region; X holds the region code
};

constexpr int CoastRecordSize = 8;  // bytes per record in the file

// An input/output failure: the system's error code (errno) and its message.
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string& message);
    explicit IoError(int code);  // message from strerror(code)
    int code() const noexcept { return code_; }

private:
    int code_;
};

// Record read last; valid from OpenDataFile to CloseDataFile.
extern CoastRecord DataRecord;
// Number of whole records found at opening (file size div 8).
extern std::int32_t DataRecordCount;

// True when a file (not a directory) of that name exists; a relative name is
// taken from the current directory.
bool DataFileExists(const std::string& fileName);

// Opens an existing file for reading only and sets DataRecordCount. A file still
// open from an earlier pass is closed first.
void OpenDataFile(const std::string& fileName);

// Reads record n (from 0) into DataRecord: the bytes 8n to 8n + 7. Records are
// served from the reader's buffer, refilled by one positioned read when needed.
void ReadDataRecord(std::int32_t n);

// Closes the file; throws when no file is open or closing fails.
void CloseDataFile();

// Whether a file is open (for passes that must close it after an error).
bool DataFileOpen();

} // namespace sphaerix
