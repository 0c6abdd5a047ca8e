#include "audio/OggStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Vantri::AudioManager
{

struct MemoryReader
{
    const std::vector<unsigned char>* bytes = nullptr;
    std::size_t position = 0;
};

namespace
{

// The decoder reads the file through this, straight from memory: no file access while mixing.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    MemoryReader& s = *static_cast<MemoryReader*>(source);
    if (size == 0)
    {
        return 0;
    }
    const std::size_t left = s.bytes->size() - s.position;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(into, s.bytes->data() + s.position, items * size);
    s.position += items * size;
    return items;
}

// One block of decoded samples handed to the converter at a time.
constexpr int decodeBlockBytes = 4096;
constexpr int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
constexpr int sampleBytes = 2;
constexpr int signedSamples = 1;

} // namespace

OggStream::OggStream(EncodedFile file_, bool loop_)
    : file(std::move(file_)), reader(std::make_unique<MemoryReader>()),
      decoder(std::make_unique<OggVorbis_File>()), loop(loop_)
{
    reader->bytes = file.get();
}

OggStream::~OggStream()
{
    if (converter != nullptr)
    {
        SDL_FreeAudioStream(converter);
    }
    if (decoderOpen)
    {
        ov_clear(decoder.get());
    }
}

std::unique_ptr<OggStream> OggStream::Open(EncodedFile file, int rate, int channels, bool loop)
{
    if (!file || file->empty() || rate <= 0 || channels <= 0)
    {
        return nullptr;
    }
    std::unique_ptr<OggStream> stream(new OggStream(std::move(file), loop));
    if (!stream->Start(rate, channels))
    {
        return nullptr;
    }
    return stream;
}

// The file is read front to back only, never seeked: a truncated file then still gives what it holds,
// and a loop opens the decoder again at the first byte.
bool OggStream::OpenDecoder()
{
    if (decoderOpen)
    {
        ov_clear(decoder.get());
    }
    reader->position = 0;
    decodedSinceOpen = false;
    const ov_callbacks frontToBack{ReadMemory, nullptr, nullptr, nullptr};
    decoderOpen = ov_open_callbacks(reader.get(), decoder.get(), nullptr, 0, frontToBack) == 0;
    return decoderOpen;
}

bool OggStream::Start(int rate, int channels)
{
    if (!OpenDecoder())
    {
        return false;
    }
    const vorbis_info* info = ov_info(decoder.get(), -1);
    if (info == nullptr || info->channels <= 0 || info->rate <= 0)
    {
        return false;
    }
    converter =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                           AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    return converter != nullptr;
}

// Decodes one block into the converter. At the end of the file a looping stream starts again from its
// first sample, the converter carrying on across the seam; any other end, or a fault, flushes what the
// converter still holds.
bool OggStream::Refill()
{
    char block[decodeBlockBytes];
    int section = 0;
    const long got =
        ov_read(decoder.get(), block, decodeBlockBytes, bigEndian, sampleBytes, signedSamples, &section);
    if (got > 0 && SDL_AudioStreamPut(converter, block, static_cast<int>(got)) == 0)
    {
        decodedSinceOpen = true;
        return true;
    }
    if (got == OV_HOLE)
    {
        return true; // a gap in the data: the decoder resumes at the next page
    }
    // A file without samples would loop for ever without giving any.
    if (got == 0 && loop && decodedSinceOpen && OpenDecoder())
    {
        return true;
    }
    SDL_AudioStreamFlush(converter);
    ended = true;
    return false;
}

std::size_t OggStream::Read(std::uint8_t* out, std::size_t bytes)
{
    std::size_t done = 0;
    while (done < bytes && !finished)
    {
        const int available = SDL_AudioStreamAvailable(converter);
        if (available > 0)
        {
            const int want =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(available), bytes - done));
            const int got = SDL_AudioStreamGet(converter, out + done, want);
            if (got <= 0)
            {
                finished = true;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        else if (ended)
        {
            finished = true;
        }
        else
        {
            Refill();
        }
    }
    std::memset(out + done, 0, bytes - done);
    return done;
}

EncodedFile OggStream::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
    {
        return nullptr;
    }
    // Sized once from the file: grown a character at a time, the buffer was copied and reallocated up to
    // twice its size, every page of it faulted in along the way.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
    {
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes->data()), size))
    {
        return nullptr;
    }
    return bytes;
}

std::vector<std::uint8_t> OggStream::DecodeFile(const std::string& path, int rate, int channels)
{
    std::vector<std::uint8_t> samples;
    const std::unique_ptr<OggStream> stream = Open(ReadFile(path), rate, channels, false);
    if (!stream)
    {
        return samples;
    }
    std::uint8_t block[decodeBlockBytes * 4];
    while (!stream->Finished())
    {
        const std::size_t got = stream->Read(block, sizeof block);
        samples.insert(samples.end(), block, block + got);
    }
    return samples;
}

} // namespace Vantri::AudioManager
