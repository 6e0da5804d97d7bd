// Mutation driver of the codec state blocks: real blocks of the test prefix's codecs (and
// hand-made variants), changed at random, read back through both catalogues' ReadState.
//
//   kvcodecstate_mutate <count> [seed]
//
// Every answer must be -1 or an index of the catalogue, and a codec that took a state must
// still save one. Exit code 0 when all blocks passed, 1 on a wrong answer, 2 on bad
// arguments or a prefix without the test codecs. A crash or a hang is a failure too.
#include "codecs_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace
{

struct Catalogues {
    CDSVideoCodecs video;
    CDSAudioCodecs audio;
};

// The blocks the mutations start from.
std::vector<Bytes> SeedBlocks(Catalogues& codecs)
{
    std::vector<Bytes> seeds;
    int pcm = IndexOf(codecs.audio, KVTEST_PCM_CODEC);
    int persist = IndexOf(codecs.video, KVTEST_PERSIST_CODEC);
    int vfw = IndexOf(codecs.video, KVTEST_VFW_CODEC, CODEC_KIND_DSHOW);
    int large = IndexOf(codecs.video, KVTEST_VFW_LARGE_CODEC, CODEC_KIND_DSHOW);
    if (pcm < 0 || persist < 0 || vfw < 0 || large < 0)
        return seeds;
    seeds.push_back(SaveBlock(codecs.audio, pcm));
    seeds.push_back(Header(1, 3) + Bytes{'P', 0, 'C', 0, 'M', 0});
    seeds.push_back(Header(0, 0));
    seeds.push_back(NameBlock(KVTEST_PERSIST_CODEC) + GuidBytes(CLSID_KvTestPersistCodec) + Bytes{'K', 'V', 'P', 'Q'} +
                    Dword(70));
    seeds.push_back(NameBlock(KVTEST_PERSIST_CODEC) + GuidBytes(CLSID_KvTestPersistTwin) + Bytes{'K', 'V', 'P', 'Q'} +
                    Dword(70));
    seeds.push_back(NameBlock(KVTEST_VFW_CODEC) + DriverState(KVTEST_SMALL_STATE_SIZE, 20));
    seeds.push_back(NameBlock(KVTEST_VFW_LARGE_CODEC) + DriverState(KVTEST_LARGE_STATE_SIZE, 90));
    seeds.push_back(NameBlock("Cinepak Video codec"));
    return seeds;
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    Bytes Mutate(Bytes block)
    {
        int rounds = 1 + Below(3);
        for (int i = 0; i < rounds; ++i)
            MutateOnce(block);
        return block;
    }

private:
    size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(m_random) : 0; }
    BYTE AnyByte() { return static_cast<BYTE>(Below(256)); }

    void MutateOnce(Bytes& block)
    {
        static const DWORD counts[] = {0, 1, 2, 3, 4, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x10000};
        switch (Below(9)) {
        case 0: // one bit
            if (!block.empty())
                block[Below(block.size())] ^= static_cast<BYTE>(1 << Below(8));
            break;
        case 1: // one byte
            if (!block.empty())
                block[Below(block.size())] = AnyByte();
            break;
        case 2: // cut short
            block.resize(Below(block.size() + 1));
            break;
        case 3: // more at the end
            for (size_t n = 1 + Below(32); n > 0; --n)
                block.push_back(AnyByte());
            break;
        case 4: // bytes inserted
            block.insert(block.begin() + Below(block.size() + 1), 1 + Below(8), AnyByte());
            break;
        case 5: // bytes taken out
            if (!block.empty()) {
                size_t at = Below(block.size());
                block.erase(block.begin() + at, block.begin() + at + 1 + Below(block.size() - at));
            }
            break;
        case 6: // another character count
            if (block.size() >= 8) {
                Bytes count =
                    Dword(Below(2) ? counts[Below(sizeof counts / sizeof counts[0])] : static_cast<DWORD>(m_random()));
                std::copy(count.begin(), count.end(), block.begin() + 4);
            }
            break;
        case 7: // another character flag
            if (!block.empty())
                block[0] = Below(2) ? 1 : AnyByte();
            break;
        default: // a stretch repeated
            if (!block.empty()) {
                size_t at = Below(block.size());
                Bytes stretch(block.begin() + at, block.begin() + at + 1 + Below(block.size() - at));
                block.insert(block.begin() + Below(block.size() + 1), stretch.begin(), stretch.end());
            }
            break;
        }
    }

    std::mt19937 m_random;
};

// The answer of one catalogue; a codec that took the block must still save its state.
bool Check(DSCodecs& codecs, INT_PTR nCount, int nIndex)
{
    if (nIndex < -1 || nIndex >= nCount)
        return false;
    if (nIndex < 0)
        return true;
    // The system's own compressors (Cinepak through the AVI compressor) are sometimes not
    // made while other programs make them too: the save binds the codec again a moment later.
    for (int nTry = 0; nTry < 5; ++nTry, Sleep(50)) {
        if (!SaveBlock(codecs, nIndex).empty())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: kvcodecstate_mutate <count> [seed]\n");
        return 2;
    }
    const unsigned long count = strtoul(argv[1], nullptr, 10);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(strtoul(argv[2], nullptr, 10)) : 1;
    ComScope com;
    Catalogues codecs;
    codecs.video.Load();
    codecs.audio.Load();
    const std::vector<Bytes> seeds = SeedBlocks(codecs);
    if (seeds.empty()) {
        fprintf(stderr, "the test codecs are not registered in this prefix\n");
        return 2;
    }
    Mutator mutator(seed);
    unsigned long found = 0;
    for (unsigned long i = 0; i < count; ++i) {
        const Bytes block = mutator.Mutate(seeds[i % seeds.size()]);
        const DWORD size = static_cast<DWORD>(block.size());
        int nAudio = codecs.audio.ReadState(block.data(), size);
        int nVideo = codecs.video.ReadState(block.data(), size);
        if (!Check(codecs.audio, codecs.audio.m_codecs.GetSize(), nAudio) ||
            !Check(codecs.video, codecs.video.m_codecs.GetSize(), nVideo)) {
            fprintf(stderr, "block %lu (seed %u): audio %d (%s), video %d (%s)\n", i, seed, nAudio,
                    nAudio >= 0 ? static_cast<LPCTSTR>(codecs.audio.m_codecs[nAudio].strName) : "none", nVideo,
                    nVideo >= 0 ? static_cast<LPCTSTR>(codecs.video.m_codecs[nVideo].strName) : "none");
            return 1;
        }
        found += (nAudio >= 0) + (nVideo >= 0);
    }
    printf("%lu mutated blocks (seed %u) read, %lu named an installed codec\n", count, seed, found);
    return 0;
}
