#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OggVorbis_File;
struct _SDL_AudioStream;

namespace Vantri::AudioManager
{

struct MemoryReader;

/// The bytes of an encoded sound file, shared by every stream playing it.
using EncodedFile = std::shared_ptr<const std::vector<unsigned char>>;

/// Decodes an Ogg Vorbis file held in memory into signed 16-bit samples at the mixer's rate and channel
/// count, a block at a time, so a long track never sits decoded in memory. A looping stream runs
/// straight from its last sample into its first; the conversion keeps its state across the seam.
/// Not thread-safe: one thread at a time (the mixing thread, once playing).
class OggStream
{
public:
    /// Opens `file` for decoding to `rate` Hz and `channels` channels; null when it is not Ogg Vorbis.
    static std::unique_ptr<OggStream> Open(EncodedFile file, int rate, int channels, bool loop);
    /// Closes the decoder and the converter.
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    /// Writes the next `bytes` bytes of sound to `out`; silence after the end (or a decoding fault).
    /// Returns the number of bytes that were sound.
    std::size_t Read(std::uint8_t* out, std::size_t bytes);
    /// True once a non-looping stream, or a broken one, has nothing more to give.
    bool Finished() const { return finished; }

    /// Reads the whole file at `path` and decodes it once through; empty when it cannot be read or decoded.
    static std::vector<std::uint8_t> DecodeFile(const std::string& path, int rate, int channels);
    /// The bytes of the file at `path`, or null when it cannot be read.
    static EncodedFile ReadFile(const std::string& path);

private:
    OggStream(EncodedFile file, bool loop);
    bool OpenDecoder();
    bool Start(int rate, int channels);
    bool Refill();

    EncodedFile file;
    std::unique_ptr<MemoryReader> reader; // the decoder's read position in `file`
    std::unique_ptr<OggVorbis_File> decoder;
    bool decoderOpen = false;
    _SDL_AudioStream* converter = nullptr;
    bool loop = false;
    bool decodedSinceOpen = false;
    bool ended = false;    // the decoder has given its last block and the converter was flushed
    bool finished = false; // nothing left to read
};

} // namespace Vantri::AudioManager
