// SettingsTable.h: every stored setting of Pellwick, in the order in which they are written,
// with its registry value name and its default. NUM: a REG_DWORD; TEXT: a REG_SZ;
// PASSWORD: a text kept protected for the current Windows user; HOTKEYS: the twelve hot-key
// pairs HotKeyVk0/HotKeyMod0 .. HotKeyVk11/HotKeyMod11.
#pragma once

#define PELLWICK_SETTINGS(NUM, TEXT, PASSWORD, HOTKEYS)                                                                \
    NUM(BmpParams, 3)                                                                                                  \
    NUM(GifParams, 255)                                                                                                \
    NUM(JpgParams, 75)                                                                                                 \
    NUM(TiffParams, 1)                                                                                                 \
    NUM(PngParams, 2)                                                                                                  \
    NUM(Jp2Params, 10)                                                                                                 \
    NUM(AutoAntialias, 0)                                                                                              \
    TEXT(SMTPServer, "mail.example.com")                                                                               \
    TEXT(EmailFrom, "me@example.com")                                                                                  \
    NUM(UseSMTPAuth, 0)                                                                                                \
    TEXT(EmailUsername, "")                                                                                            \
    PASSWORD(EmailPassword)                                                                                            \
    NUM(UseOutlook, 0)                                                                                                 \
    NUM(UseDefEditor, 1)                                                                                               \
    TEXT(EditorPath, "")                                                                                               \
    TEXT(InDir, "")                                                                                                    \
    TEXT(ExtInDir, "")                                                                                                 \
    TEXT(OutDir, "")                                                                                                   \
    NUM(CaptureCursor, 1)                                                                                              \
    HOTKEYS()                                                                                                          \
    NUM(ActivateHotKeys, 1)                                                                                            \
    NUM(CascadedMenu, 1)                                                                                               \
    NUM(DetectMenuBarWidth, 0)                                                                                         \
    NUM(IcludeMenuBar, 1)                                                                                              \
    NUM(NonRectBkColor, 0xFFFFFF)                                                                                      \
    NUM(IcoParams1, 0x202002)                                                                                          \
    NUM(IcoParams2, 0)                                                                                                 \
    NUM(AutoCopy, 1)                                                                                                   \
    NUM(CopyAsBMP, 1)                                                                                                  \
    NUM(CopyAsWMF, 0)                                                                                                  \
    NUM(WMFScaleFactor, 1000)                                                                                          \
    NUM(HideBeforeCapture, 1)                                                                                          \
    NUM(FramesInterval, 100)                                                                                           \
    NUM(FramesSaveAs, 1)                                                                                               \
    NUM(FramesRewrite, 0)                                                                                              \
    TEXT(FramesPath, "")                                                                                               \
    NUM(VideoFPS, 15)                                                                                                  \
    NUM(VideoScale, 1)                                                                                                 \
    TEXT(VideoPath, "")                                                                                                \
    NUM(AskFrameName, 0)                                                                                               \
    NUM(FixedWidth, 32)                                                                                                \
    NUM(FixedHeight, 32)                                                                                               \
    NUM(RepeatHtmlBkgnd, 1)                                                                                            \
    NUM(ShowCaptureTips, 1)                                                                                            \
    NUM(FilterIndex, 2)                                                                                                \
    NUM(ShowFrameInMainWnd, 0)                                                                                         \
    NUM(ScrollDelay, 500)                                                                                              \
    NUM(ScrollMaxSize, 32)                                                                                             \
    NUM(PromptSaveChanges, 0)                                                                                          \
    NUM(ToolBarBtnSize, 1)                                                                                             \
    NUM(CaptureBarBtnSize, 1)                                                                                          \
    TEXT(FtpInetFileName, "ftp.example.com/pictures/capture.jpg")                                                      \
    TEXT(FtpUsername, "")                                                                                              \
    NUM(FtpSavePassword, 0)                                                                                            \
    PASSWORD(FtpPassword)                                                                                              \
    NUM(VidCompressor, -1)                                                                                             \
    NUM(VidCompressQuality, 7500)                                                                                      \
    NUM(PostCaptureAction, 0)                                                                                          \
    NUM(MenuStyle, 1)                                                                                                  \
    NUM(ShowFlashWnd, 1)                                                                                               \
    NUM(DDAMethod, 0)                                                                                                  \
    TEXT(Language, "English")                                                                                          \
    NUM(FirstTime, 1)                                                                                                  \
    NUM(PrnLeftMargin, 100)                                                                                            \
    NUM(PrnTopMargin, 100)                                                                                             \
    NUM(PrnRightMargin, 100)                                                                                           \
    NUM(PrnBottomMargin, 150)                                                                                          \
    NUM(PrnUnits, 0)                                                                                                   \
    NUM(PrnOrientation, 0)                                                                                             \
    TEXT(PrnPrinter, "")                                                                                               \
    TEXT(PrnPaper, "")                                                                                                 \
    NUM(PrnCenterHorz, 0)                                                                                              \
    NUM(PrnCenterVert, 0)                                                                                              \
    NUM(PrnFitPage, 0)                                                                                                 \
    NUM(PrnTitleAlign, 0)                                                                                              \
    TEXT(SwfInDir, "")                                                                                                 \
    TEXT(SwfOutPath, "")                                                                                               \
    NUM(SwfPreview, 0)                                                                                                 \
    NUM(SwfCompress, 0)                                                                                                \
    NUM(SwfInterval, 10)                                                                                               \
    NUM(SwfQuality, 60)                                                                                                \
    NUM(SwfResize, 100)                                                                                                \
    NUM(SwfBgColor, 0xFFFFFF)                                                                                          \
    NUM(RecordSound, 0)                                                                                                \
    NUM(SoundBits, 1)                                                                                                  \
    NUM(SoundChannels, 0)                                                                                              \
    NUM(SoundSamples, 2)                                                                                               \
    NUM(SoundInterleave, 100)                                                                                          \
    NUM(SoundInterleaveUnits, 1)
