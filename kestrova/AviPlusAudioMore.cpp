// AviPlusAudioMore.cpp: the AVI+ page's sound settings.
#include "AviPlusAudioMore.h"

#include "Options.h"
#include "dbg_util.h"
#include "res/resource.h"

// Lets the user choose the sound format, the interleaving and the two sound switches. The members
// hold radio button positions, not real values: LoadFromOptions fills them before the dialog is
// shown, DoDataExchange moves them to and from the controls, and StoreInOptions writes them back.
CAviPlusAudioMore::CAviPlusAudioMore()
    : CGenericDialog(IDD_AVIPLUS_AUDIO), m_nSampleRate(3), m_nSampleSize(1), m_nChannels(0), m_nInterleave(1),
      m_bAudioMaster(TRUE), m_bEncodeAudio(TRUE)
{
    DbgTrace(3, "[CAviPlusAudioMore: Constructor]");
}

CAviPlusAudioMore::~CAviPlusAudioMore()
{
    DbgTrace(3, "[CAviPlusAudioMore: Destructor]");
}

void CAviPlusAudioMore::DoDataExchange(CDataExchange* pDX)
{
    CGenericDialog::DoDataExchange(pDX);
    // Each DDX_Radio call names the first button of its group; the member is the zero-based
    // position within that group.
    DDX_Radio(pDX, IDC_AVIPLUS_8000, m_nSampleRate);
    DDX_Radio(pDX, IDC_AVIPLUS_8BITS, m_nSampleSize);
    DDX_Radio(pDX, IDC_AVIPLUS_MONO, m_nChannels);
    DDX_Radio(pDX, IDC_AVIPLUS_INTERLEAVE_NONE, m_nInterleave);
    DDX_Check(pDX, IDC_AVIPLUS_AUDIO_MASTER, m_bAudioMaster);
    DDX_Check(pDX, IDC_AVIPLUS_ENCODE_AUDIO, m_bEncodeAudio);
}

void CAviPlusAudioMore::LoadFromOptions()
{
    // The option counts bytes: 1 becomes position 0 (8 bits), anything else position 1 (16 bits).
    // StoreInOptions reverses this.
    m_nSampleSize = g_Options.get_AviPlusBytesPerSample() == 1 ? 0 : 1;
    m_nChannels = g_Options.get_AviPlusChannels() == 1 ? 0 : 1;
    // The option keeps the button position, not the rate in Hz.
    m_nSampleRate = static_cast<int>(g_Options.get_AviPlusSamplesPerSecond());
    m_nInterleave = static_cast<int>(g_Options.get_AviPlusInterleave());
    m_bAudioMaster = g_Options.get_AviPlusAudioMaster();
    m_bEncodeAudio = g_Options.get_AviPlusEncodeAudio();
}

void CAviPlusAudioMore::StoreInOptions() const
{
    g_Options.put_AviPlusBytesPerSample(m_nSampleSize == 1 ? 2 : 1);
    g_Options.put_AviPlusChannels(m_nChannels == 1 ? 2 : 1);
    g_Options.put_AviPlusSamplesPerSecond(static_cast<UINT>(m_nSampleRate));
    g_Options.put_AviPlusInterleave(static_cast<UINT>(m_nInterleave));
    g_Options.put_AviPlusAudioMaster(m_bAudioMaster);
    g_Options.put_AviPlusEncodeAudio(m_bEncodeAudio);
}
