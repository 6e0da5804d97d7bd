// AsfFile: the objects and data packets of an ASF file as the writer and the indexer need
// them: the streams, the packet layout, the payloads of a packet (stream, key frame, media
// object and the offset into it), and writing the file anew with other index objects and
// more header-extension objects. Every length read from the file is checked against the
// file; a damaged file is an error, never a read outside it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AsfStreamInfo {
    int number = 0;
    bool video = false;
    bool audio = false;
};

struct AsfPayload {
    int stream = 0;
    bool key = false;
    uint32_t object = 0; // media object number as written (it may wrap)
    uint32_t offset = 0; // offset into the media object
    uint32_t size = 0;
    uint32_t time = 0; // presentation time in milliseconds (with the preroll), when the packet carries it
};

class AsfFile
{
public:
    AsfFile() = default;
    ~AsfFile();
    AsfFile(const AsfFile&) = delete;
    AsfFile& operator=(const AsfFile&) = delete;

    HRESULT Open(const std::wstring& path, std::string& why);
    void Close();

    const std::vector<AsfStreamInfo>& Streams() const { return m_streams; }
    uint64_t PacketCount() const { return m_packetCount; }
    uint64_t Preroll() const { return m_preroll; } // milliseconds
    const GUID& FileId() const { return m_fileId; }
    uint32_t PacketSize() const { return m_packetSize; }

    // The payloads of a packet in their order (a compressed payload counts once per media
    // object it holds).
    HRESULT ReadPacket(uint64_t index, std::vector<AsfPayload>& payloads, std::string& why);

    // Writes the file again, closing it: the header with `extension` (whole objects) added
    // to its header extension (replacing objects of the same ids there), the data as it is,
    // the index objects after it unless `dropIndexes`, dropping those whose id `append`
    // carries, and then `append` (whole objects).
    HRESULT Rewrite(const std::vector<uint8_t>& extension, bool dropIndexes, const std::vector<uint8_t>& append,
                    std::string& why);

private:
    struct Object {
        GUID id;
        uint64_t offset;
        uint64_t size;
    };
    bool ReadAt(uint64_t offset, void* data, size_t size);
    HRESULT ParseHeader(std::string& why);

    HANDLE m_file = INVALID_HANDLE_VALUE;
    std::wstring m_path;
    uint64_t m_fileSize = 0;
    std::vector<uint8_t> m_header;
    std::vector<Object> m_headerObjects; // offsets within m_header
    uint64_t m_dataOffset = 0, m_dataSize = 0;
    uint64_t m_packetsOffset = 0;
    uint64_t m_packetCount = 0;
    uint32_t m_packetSize = 0;
    uint64_t m_preroll = 0;
    GUID m_fileId = GUID_NULL;
    std::vector<Object> m_tail; // objects after the data object
    std::vector<AsfStreamInfo> m_streams;
    std::vector<uint8_t> m_packet;
};

// The file without the index objects after its data.
HRESULT RemoveAsfIndexes(const std::wstring& path, std::string& why);

// The frame-number index of the video streams (stream 0: every video stream): an entry
// every `interval` media objects (frames) with the offset of the packet that holds the
// nearest clean point before the frame (index type 3), the frame's start (1 and 2). Makes
// the Media Object Index Object and the parameters object of the header extension.
// progress(percent) may return false to stop (the result is then E_ABORT).
HRESULT BuildFrameIndex(AsfFile& file, WORD stream, DWORD interval, WORD indexType,
                        const std::function<bool(int)>& progress, std::vector<uint8_t>& index,
                        std::vector<uint8_t>& parameters, std::string& why);

// The time index of the first video stream: an entry every `interval` (100-ns units) with
// the packet of the key frame at or before that time and the packets it spans; a Simple
// Index Object.
HRESULT BuildTimeIndex(AsfFile& file, uint64_t interval, const std::function<bool(int)>& progress,
                       std::vector<uint8_t>& index, std::string& why);

// The ids of the objects the writer and indexer deal with.
extern const GUID ASF_Header_Object, ASF_Data_Object, ASF_Simple_Index_Object, ASF_Index_Object,
    ASF_Media_Object_Index_Object, ASF_Timecode_Index_Object, ASF_File_Properties_Object, ASF_Stream_Properties_Object,
    ASF_Header_Extension_Object, ASF_Media_Object_Index_Parameters_Object, ASF_Index_Parameters_Object, ASF_Video_Media,
    ASF_Audio_Media;
