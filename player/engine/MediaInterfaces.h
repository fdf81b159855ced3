#pragma once
// The media graph as the engine sees it: small interfaces named after the
// classic filter-graph automation interfaces, with exactly the members the
// engine uses. One graph object implements all of them; the engine obtains each
// interface by querying the graph. Every member reports failure by throwing
// zel::PlatformError.
//
// Units: positions and durations in seconds, Rate as a factor (1.0 normal),
// Volume in hundredths of a decibel (0 full, -10000 silence), Balance
// -10000 (left only) .. 10000 (right only), video places in pixels.

#include <QString>
#include <functional>
#include <memory>
#include <vector>
#include "player/engine/Equalizer.h"
#include "player/engine/ReplayGain.h"

#include "player/core/Failure.h"

class QWidget;

namespace zel::media {

// One element of the graph.
class IFilterInfo {
  public:
    virtual ~IFilterInfo() = default;
    // The source element is named after the file's full path; every other
    // element by its factory's long name.
    virtual QString Name() const = 0;
    // True for demultiplexers, the graph's splitters.
    virtual bool IsSplitter() const = 0;
};

class IMediaControl {
  public:
    virtual ~IMediaControl() = default;
    // Builds the whole graph for the file. An unplayable file leaves a graph
    // without the file (a later Run fails).
    virtual void RenderFile(const QString& fileName) = 0;
    // Begins building the graph for the file and may return before it stands
    // ready; `ready` is called once on the UI thread when it does, or when the
    // file turned out unplayable (as after a failed RenderFile). A failure
    // found at once throws instead, and `ready` is not called. A graph that
    // cannot build in the background renders here and then calls `ready`.
    virtual void BeginRender(const QString& fileName, std::function<void()> ready) {
        RenderFile(fileName);
        ready();
    }
    virtual void Run() = 0;
    virtual void Pause() = 0;
    // Stops playing and keeps the position where it was.
    virtual void Stop() = 0;
    // 0 stopped, 1 paused, 2 running; waits at most msTimeout for a pending change.
    virtual long GetState(long msTimeout) = 0;
    // The graph's elements in graph order (source, demultiplexer, decoders,
    // converters, renderers).
    virtual std::vector<std::shared_ptr<IFilterInfo>> FilterCollection() = 0;
};

class IBasicAudio {
  public:
    virtual ~IBasicAudio() = default;
    virtual long Volume() = 0;
    virtual void SetVolume(long hundredthsOfDecibel) = 0;
    virtual long Balance() = 0;
    virtual void SetBalance(long balance) = 0;
};

// The graph's shaping of the sound beyond volume and balance.
class ISoundShaping {
  public:
    virtual ~ISoundShaping() = default;
    // How each file's ReplayGain tags set its loudness, from now on (also for
    // the file that plays).
    virtual void SetReplayGain(const ReplayGainSettings& settings) = 0;
    // The equalizer's bands and pre-amp (flat or off: the sound passes untouched).
    virtual void SetEqualizer(const EqualizerSettings& settings) = 0;
};

class IBasicVideo {
  public:
    virtual ~IBasicVideo() = default;
    // All three fail when the graph has no video.
    virtual long VideoWidth() = 0;
    virtual long VideoHeight() = 0;
    virtual long BitRate() = 0;  // bits per second
};

// The graph's picture window.
class IVideoWindow {
  public:
    virtual ~IVideoWindow() = default;
    virtual long WindowStyle() = 0;
    virtual void SetWindowStyle(long style) = 0;
    virtual long Top() = 0;
    virtual void SetTop(long pixels) = 0;
    virtual long Left() = 0;
    virtual void SetLeft(long pixels) = 0;
    virtual long Width() = 0;
    virtual void SetWidth(long pixels) = 0;
    virtual long Height() = 0;
    virtual void SetHeight(long pixels) = 0;
    // The parent of the picture window; nullptr detaches it.
    virtual QWidget* Owner() = 0;
    virtual void SetOwner(QWidget* owner) = 0;
    // The window that receives the picture window's mouse and key events.
    virtual QWidget* MessageDrain() = 0;
    virtual void SetMessageDrain(QWidget* drain) = 0;
    virtual bool FullScreenMode() = 0;
    virtual void SetFullScreenMode(bool on) = 0;
};

class IMediaEvent {
  public:
    virtual ~IMediaEvent() = default;
    // Waits up to msTimeout for the media to complete; returns the event code,
    // 0 when it did not complete within the wait.
    virtual long WaitForCompletion(long msTimeout) = 0;
    // Calls `notice` on the UI thread, from the event loop, when the media
    // completes, with the code WaitForCompletion then returns: the end of the
    // file is acted on when it happens instead of when someone next asks. An
    // empty function ends the notices. A graph without notices leaves the end
    // to those who ask.
    virtual void NotifyCompletion(std::function<void(long eventCode)> /*notice*/) {}
};

class IMediaPosition {
  public:
    virtual ~IMediaPosition() = default;
    virtual double Duration() = 0;
    virtual double CurrentPosition() = 0;
    virtual void SetCurrentPosition(double seconds) = 0;
    virtual double Rate() = 0;
    virtual void SetRate(double rate) = 0;
};

// Plays the file that follows right after the current one on the same graph,
// with no gap between their sounds.
class IMediaQueue {
  public:
    virtual ~IMediaQueue() = default;
    // `next` is asked on the UI thread, from the event loop, once a file has
    // been read to its end, with that file's path (the current one, or one
    // handed over before and not heard yet: a short file is read to its end
    // before the one before it has played out). It answers the full path of
    // the file that follows, or an empty text for none (the file then ends as
    // usual). `switched` is called on the UI thread when that file
    // begins to play, with its path and whether it has a picture; from then on
    // the graph holds it. A following file that cannot play lets the current one
    // end as usual, after its sound has played out. Empty functions end both.
    virtual void FollowWith(std::function<QString(const QString& after)> next,
                            std::function<void(const QString& path, bool video)> switched) = 0;
};

// A stream from the network (internet radio): the graph connects, buffers
// and reconnects on its own and tells how it stands. It has no length and
// no place to seek to, and nothing is joined onto it without a gap.
class IStreamSource {
  public:
    enum class Condition { Connecting, Buffering, Playing, Retrying };
    struct Notices {
        std::function<void(Condition)> condition;
        // What the stream says it plays now (its ICY title or its own tags).
        std::function<void(const QString& title)> title;
        // Given up for good (after the retries, or at once when it can never
        // play); the graph then stands ended on an error.
        std::function<void(const QString& reason)> failed;
    };
    virtual ~IStreamSource() = default;
    // True while the graph holds a stream rather than a file.
    virtual bool HoldsStream() = 0;
    // The notices arrive on the UI thread (the first one, Connecting, while
    // the render begins); empty functions end them.
    virtual void FollowStream(Notices notices) = 0;
};

// The streams of the file a user may choose between: its sound tracks, and
// its subtitles (its own and those of a subtitle file beside it).
class IStreamSelect {
  public:
    enum class Kind { Sound, Subtitles };
    virtual ~IStreamSelect() = default;
    virtual int Streams(Kind kind) = 0;
    // The stream in use; -1 for none (subtitles switched off).
    virtual int CurrentStream(Kind kind) = 0;
    // -1 switches the subtitles off; another index outside the streams fails.
    virtual void SetCurrentStream(Kind kind, int index) = 0;
    // What the file's tags call the stream (its language or title); empty
    // when they say nothing.
    virtual QString StreamName(Kind kind, int index) = 0;
};

// Shows an element's properties in a dialog owned by the given window.
class IPropertyPageViewer {
  public:
    virtual ~IPropertyPageViewer() = default;
    virtual void ShowPropertyPages(IFilterInfo& filter, QWidget* owner) = 0;
};

// Creates graphs (the filter graph manager) and property page viewers.
class IGraphFactory {
  public:
    virtual ~IGraphFactory() = default;
    // A new, empty graph, reached through its IMediaControl.
    virtual std::shared_ptr<IMediaControl> CreateFilgraphManager() = 0;
    virtual std::unique_ptr<IPropertyPageViewer> CreatePropertyPageViewer() = 0;
    // A graph is likely soon (the user is choosing a file): begin what making
    // one needs, without waiting for it.
    virtual void PrepareAhead() {}
    // Runs `ready` on the user-interface thread once a graph can be made
    // without waiting for a start of the platform under way in the
    // background (at once when none is).
    virtual void WhenReady(std::function<void()> ready) { ready(); }
};

// Asks the graph for another of its interfaces. An empty graph reference
// yields an empty reference; a graph that lacks the interface fails.
template <class Interface>
std::shared_ptr<Interface> QueryInterface(const std::shared_ptr<IMediaControl>& graph) {
    if (!graph) return nullptr;
    auto found = std::dynamic_pointer_cast<Interface>(graph);
    if (!found) throw PlatformError("interface not supported by the graph");
    return found;
}

}  // namespace zel::media
