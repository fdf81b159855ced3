#pragma once
// The player's shared state: the in-memory copies of the settings and the few
// values several subsystems read and write. There is exactly one instance,
// reached through playerState(); the load sequence initialises it.

#include <QString>
#include <optional>

#include "player/playlist/PlaylistModel.h"

namespace zel {

struct PlayerState {
    // In-memory copies of settings (the key's name and meaning).
    bool MultipleInstances = false;
    bool AlwaysOnTop = false;
    bool ClosePlayerOnMovieExit = false;
    bool DockingPlayList = false;
    bool RandomPlay = false;
    bool FiletypeFilter = false;
    QString MovieScale;
    QString Transparency;
    QString LastPathAdded;
    QString LastPlaylistLoaded;
    // The playlist's own choices (read at start, written by Options).
    bool KeepPlaylistSorted = false;       // key KeepPlaylistSorted
    bool OpeningReplacesPlaylist = false;  // key OpeningReplacesPlaylist
    bool StopAtPlaylistEnd = false;        // key AtPlaylistEnd: "Stop" or "StartAgain"
    bool ShowFileNamesInPlaylist = false;  // key ShowFileNamesInPlaylist: rows without tags
    bool ShowFileNamesInCaption = false;   // key ShowFileNamesInCaption: the panel's caption
    int MovieWinPosLeft = 0;               // twips
    int MovieWinPosTop = 0;                // twips

    // Current file.
    QString strCurrentFilePath;
    QString strCurrentFileName;
    QString strCurrentCaption;  // what the caption shows: tags, else the file name
    // The CUE track of the current file the engine plays (its sheet, number,
    // stretch and titles); none for a whole file. Set where the engine opens
    // a file and where one track of it follows another.
    std::optional<EntryStretch> currentTrack;

    // Usage counters.
    long lngAudioPlayed = 0;
    long lngVideoPlayed = 0;
    long lngTotalPlayed = 0;

    // Outer size of the video window for the open file, in twips; 0 = no video.
    long lngMovieWidth = 0;
    long lngMovieHeight = 0;

    bool blnPlayFailed = false;
    bool blnFullScreen = false;
    bool blnSliding = false;
    bool blnPictureShown = false;
    bool blnRandomFromMenu = false;

    int intLastRandomPick = 0;
    // One stop at the end of the entry playing now, then the walk goes on as usual.
    bool blnStopAfterCurrent = false;
    QString strMovieCaption;

    // The playlist, for the whole run (the list window shows it).
    PlaylistModel playlist;
    // The accepted file types of a filtered directory scan, ".Asf.Mp3.Wav",
    // rebuilt from the file-type list before every filtered scan.
    QString strFilterExtensions;

    // Main window top and left in twips as last recorded for docking.
    int intMainTop = 0;
    int intMainLeft = 0;
};

// The single instance for the whole program.
PlayerState& playerState();

}  // namespace zel
