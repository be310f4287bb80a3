#pragma once
// Reader of the coastline data file: headerless 8-byte records of four signed
// 16-bit little-endian integers (Kind, X, Y, Z), read by record number.
// A CoastFile opens its file when it is made and closes it when it goes; a
// drawing pass makes one for its length. Every failure throws IoError, whose
// message names the file and gives the system's reason.

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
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
static_assert(sizeof(CoastRecord) == CoastRecordSize);

// An input/output failure: the system's error code (errno) and its message.
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string& message);
    explicit IoError(int code);  // message from strerror(code)
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The name is no coastline file: nothing of that name, or not a regular file
// (a directory, FIFO, device or socket). The globe shows "Cannot find" for it.
class CoastFileNotFound : public IoError {
public:
    using IoError::IoError;
};

// True when a regular file of that name exists (a relative name is taken from the
// current directory). Only looks: opens nothing, so it never waits.
bool DataFileExists(const std::string& fileName);

class CoastFile {
public:
    // Opens an existing regular file for reading, without waiting on it, and counts
    // its whole records. Throws CoastFileNotFound or IoError.
    explicit CoastFile(const std::string& fileName);
    ~CoastFile();  // closes the file when CloseDataFile has not
    CoastFile(const CoastFile&) = delete;
    CoastFile& operator=(const CoastFile&) = delete;

    // Number of whole records found at opening (file size div 8).
    std::int32_t DataRecordCount() const { return recordCount_; }
    // The file's size in bytes at opening.
    std::int64_t ByteSize() const { return byteSize_; }

    // Reads record n (from 0): the bytes 8n to 8n + 7. Records are served from the
    // reader's buffer, refilled by one positioned read when needed.
    const CoastRecord& ReadDataRecord(std::int32_t n)
    {
        if (n >= firstRecord_ && n < firstRecord_ + recordsHeld_) {  // nothing is held once closed
            decode(buffer_.get() + (n - firstRecord_) * CoastRecordSize);
            return record_;
        }
        return readFromFile(n);
    }
    // Record read last.
    const CoastRecord& DataRecord() const { return record_; }

    // Closes the file now and reports a failure; later reads fail.
    void CloseDataFile();

private:
    [[noreturn]] void fail(int code) const;
    void fillFrom(std::int64_t n);
    const CoastRecord& readFromFile(std::int32_t n);
    // The record in one piece where the machine is little-endian: four separate
    // 16-bit stores would stall the caller's read of the whole record.
    void decode(const unsigned char* bytes)
    {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&record_, bytes, CoastRecordSize);
        } else {
            record_.Kind = littleEndian16(bytes);
            record_.X = littleEndian16(bytes + 2);
            record_.Y = littleEndian16(bytes + 4);
            record_.Z = littleEndian16(bytes + 6);
        }
    }
    static std::int16_t littleEndian16(const unsigned char* bytes)
    {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
    }

    std::string fileName_;
    int fd_ = -1;
    std::int32_t recordCount_ = 0;
    std::int64_t byteSize_ = 0;
    CoastRecord record_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::int64_t firstRecord_ = 0;  // record number of buffer_[0]
    std::int64_t recordsHeld_ = 0;  // whole records in the buffer
};

} // namespace sphaerix
