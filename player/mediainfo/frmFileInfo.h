#pragma once
// The file information window: path, ID3v1 tag, MPEG audio facts and the
// filters of the current graph. ShowFileInfo (ShowFileInfo.h) fills and shows it.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <span>
#include <vector>

#include "player/core/ZelForm.h"

namespace zel {

class frmFileInfo : public ZelForm {
    Q_OBJECT
  public:
    frmFileInfo();
    // Fills the filter list from the media engine's current graph.
    void Form_Load() override;

    QLabel* lblFileName = nullptr;

    QGroupBox* Frame1 = nullptr;  // "ID3 Info"
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtArtist = nullptr;
    QLineEdit* txtAlbum = nullptr;
    QLineEdit* txtYear = nullptr;
    QLineEdit* txtGenre = nullptr;
    QLineEdit* txtComments = nullptr;
    QPushButton* cmdSaveID3 = nullptr;  // never shown

    QGroupBox* Frame2 = nullptr;  // "More Info"
    QLabel* lblSize = nullptr;
    QLabel* lblLength = nullptr;
    QLabel* lblBitrate = nullptr;
    QLabel* lblFreq = nullptr;
    QLabel* lblChannels = nullptr;
    QLabel* lblMpeg = nullptr;
    QLabel* lblLayer = nullptr;

    QGroupBox* Frame3 = nullptr;  // "Codecs / Filters in use"
    QListWidget* ListFilters = nullptr;
    QLabel* Label14 = nullptr;

    QPushButton* cmdCodecTool = nullptr;

    // What the file holds, whatever its format, below the design's frames:
    // its tags (read-only until tags can be saved) and its streams.
    QGroupBox* FrameTags = nullptr;  // "Tags"
    QLineEdit* txtTagTitle = nullptr;
    QLineEdit* txtTagArtist = nullptr;
    QLineEdit* txtTagAlbum = nullptr;
    QLineEdit* txtTagYear = nullptr;
    QLineEdit* txtTagTrack = nullptr;
    QLineEdit* txtTagGenre = nullptr;
    QLineEdit* txtTagComment = nullptr;

    QGroupBox* FrameStreams = nullptr;  // "Audio and video"
    QLabel* lblStreamLength = nullptr;
    QLabel* lblStreamBitrate = nullptr;
    QLabel* lblSampleRate = nullptr;
    QLabel* lblStreamChannels = nullptr;
    QLabel* lblCodec = nullptr;
    QLabel* lblVideoWidth = nullptr;
    QLabel* lblVideoHeight = nullptr;
    QLabel* lblFrameRate = nullptr;

  private:
    void BuildControls();
    void BuildTagFrame();
    void BuildMoreInfoFrame();
    void BuildFilterFrame();
    void MakeRoomForTagCaptions(std::span<QLabel* const> captions, QLabel& genre);
    void MakeRoomForHint();
    void MakeRoomForMoreInfo();
    void BuildFileFrames();
    void BuildFileTagFrame();
    void BuildStreamFrame();
    void ConnectEvents();

    std::vector<QLabel*> moreInfoCaptions_;  // "Size (Bytes):" ...

    void ListFilters_Click();
    void ListFilters_DblClick();
    void cmdCodecTool_Click();
};

}  // namespace zel
