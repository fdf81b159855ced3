/*
 * Plays the part of the media graph, its factory and the engine's host, so that an engine can be
 * tested without real media. Graph calls are logged first, then fail if the test asked for it, and
 * only then change the stored values, so a failed setter leaves the state alone. The factory gives
 * each graph a number and a copy of the `next` values. Nothing happens by itself: a test triggers
 * late events through Ready, Complete, AskNext, SwitchTo and FinishStart.
 */
#include "support/FakeGraph.h"

#include "player/core/Failure.h"
#include "player/core/Units.h"

#include <algorithm>
#include <utility>

namespace zel::test {
namespace {

QString WidgetName(const QWidget* widget) {
    return widget ? widget->objectName() : QStringLiteral("0");
}

// Keeps QString's default of six significant digits, so 1234567 is logged as 1.23457e+06; expected
// log lines must be written the same way.
QString Number(double value) {
    return QString::number(value);
}

// Shows the remembered filter by logging the request.
class FakePropertyPageViewer final : public media::IPropertyPageViewer {
  public:
    FakePropertyPageViewer(std::shared_ptr<CallLog> log, bool fail)
        : log_(std::move(log)), fail_(fail) {}
    // Logged so that a test can see when the viewer is let go, and in what order with other calls.
    ~FakePropertyPageViewer() override { log_->push_back(QStringLiteral("~PropertyPageViewer")); }
    FakePropertyPageViewer(const FakePropertyPageViewer&) = delete;
    FakePropertyPageViewer& operator=(const FakePropertyPageViewer&) = delete;

    void ShowPropertyPages(media::IFilterInfo& filter, QWidget* owner) override {
        // The entry is written before the failure, so a failed attempt shows in the log. The
        // filter's name is fetched earlier still: if that throws, nothing is logged.
        log_->push_back(
            QStringLiteral("ShowPropertyPages(%1, %2)").arg(filter.Name(), WidgetName(owner)));
        if (fail_) throw PlatformError("fake: ShowPropertyPages fails");
    }

  private:
    std::shared_ptr<CallLog> log_;
    bool fail_;
};

}  // namespace

QString FakeFilter::Name() const {
    if (failName) throw PlatformError("fake: Name fails");
    return name;
}

// ---- FakeGraph ---------------------------------------------------------------------

FakeGraph::FakeGraph(int graphNumber, const FakeGraphValues& values,
                     std::shared_ptr<CallLog> sharedLog)
    : FakeGraphValues(values), number(graphNumber), sharedLog_(std::move(sharedLog)) {}

// A null argument logs the bare name, while an empty one keeps the brackets. On graph 2, SetVolume
// with -600 gives "SetVolume(-600)" in the graph's own list and "g2.SetVolume(-600)" in the shared
// log.
void FakeGraph::Call(const QString& member, const QString& argument) {
    const QString entry = argument.isNull() ? member : member + u'(' + argument + u')';
    calls.push_back(entry);
    if (sharedLog_) sharedLog_->push_back(QStringLiteral("g%1.").arg(number) + entry);
    // `failing` holds names without arguments, so a listed member fails whatever it is given.
    if (failing.count(member)) throw PlatformError(("fake: " + member + " fails").toStdString());
}

// The call is on record even when the graph has no video, and a failure the test asked for is
// thrown first.
void FakeGraph::VideoCall(const QString& member, const QString& argument) {
    Call(member, argument);
    if (!hasVideo) throw PlatformError("fake: the graph has no video");
}

void FakeGraph::RenderFile(const QString& fileName) {
    Call(QStringLiteral("RenderFile"), fileName);
    renderedFile = fileName;
}
// Normally `ready` runs before this returns. With readyLater it is kept until the test calls
// Ready, and another BeginRender before then replaces it.
void FakeGraph::BeginRender(const QString& fileName, std::function<void()> ready) {
    if (!readyLater) {
        RenderFile(fileName);
        ready();
        return;
    }
    // Writes the same entries as RenderFile does, but without Call, so `failing` plays no part on
    // this path.
    calls.push_back(QStringLiteral("RenderFile(%1)").arg(fileName));
    if (sharedLog_)
        sharedLog_->push_back(QStringLiteral("g%1.RenderFile(%2)").arg(number).arg(fileName));
    renderedFile = fileName;
    pendingReady_ = std::move(ready);
}

// The callback is taken out before it runs, so it may itself begin another render, and a second
// Ready does nothing.
void FakeGraph::Ready() {
    const auto ready = std::exchange(pendingReady_, nullptr);
    if (ready) ready();
}

void FakeGraph::Run() {
    Call(QStringLiteral("Run"));
    // States are 0 stopped, 1 paused and 2 running; GetState hands back this number.
    state = 2;
}
void FakeGraph::Pause() {
    Call(QStringLiteral("Pause"));
    state = 1;
}
void FakeGraph::Stop() {
    Call(QStringLiteral("Stop"));
    state = 0;
}
// Answers at once; the timeout is only logged.
long FakeGraph::GetState(long msTimeout) {
    Call(QStringLiteral("GetState"), Number(double(msTimeout)));
    return state;
}
std::vector<std::shared_ptr<media::IFilterInfo>> FakeGraph::FilterCollection() {
    Call(QStringLiteral("FilterCollection"));
    return {filters.begin(), filters.end()};
}

long FakeGraph::Volume() {
    Call(QStringLiteral("Volume"));
    return volume;
}
void FakeGraph::SetVolume(long hundredthsOfDecibel) {
    Call(QStringLiteral("SetVolume"), Number(double(hundredthsOfDecibel)));
    volume = hundredthsOfDecibel;
}
long FakeGraph::Balance() {
    Call(QStringLiteral("Balance"));
    return balance;
}
void FakeGraph::SetBalance(long value) {
    Call(QStringLiteral("SetBalance"), Number(double(value)));
    balance = value;
}

long FakeGraph::VideoWidth() {
    VideoCall(QStringLiteral("VideoWidth"));
    return videoWidth;
}
long FakeGraph::VideoHeight() {
    VideoCall(QStringLiteral("VideoHeight"));
    return videoHeight;
}
long FakeGraph::BitRate() {
    VideoCall(QStringLiteral("BitRate"));
    return bitRate;
}

long FakeGraph::WindowStyle() {
    VideoCall(QStringLiteral("WindowStyle"));
    return windowStyle;
}
void FakeGraph::SetWindowStyle(long style) {
    // Logged in hexadecimal, so a style of 255 reads 0xff.
    VideoCall(QStringLiteral("SetWindowStyle"), QStringLiteral("0x") + QString::number(style, 16));
    windowStyle = style;
}
long FakeGraph::Top() {
    VideoCall(QStringLiteral("Top"));
    return top;
}
void FakeGraph::SetTop(long pixels) {
    VideoCall(QStringLiteral("SetTop"), Number(double(pixels)));
    top = pixels;
}
long FakeGraph::Left() {
    VideoCall(QStringLiteral("Left"));
    return left;
}
void FakeGraph::SetLeft(long pixels) {
    VideoCall(QStringLiteral("SetLeft"), Number(double(pixels)));
    left = pixels;
}
long FakeGraph::Width() {
    VideoCall(QStringLiteral("Width"));
    return width;
}
void FakeGraph::SetWidth(long pixels) {
    VideoCall(QStringLiteral("SetWidth"), Number(double(pixels)));
    width = pixels;
}
long FakeGraph::Height() {
    VideoCall(QStringLiteral("Height"));
    return height;
}
void FakeGraph::SetHeight(long pixels) {
    VideoCall(QStringLiteral("SetHeight"), Number(double(pixels)));
    height = pixels;
}
QWidget* FakeGraph::Owner() {
    VideoCall(QStringLiteral("Owner"));
    return owner;
}
void FakeGraph::SetOwner(QWidget* widget) {
    VideoCall(QStringLiteral("SetOwner"), WidgetName(widget));
    owner = widget;
}
QWidget* FakeGraph::MessageDrain() {
    VideoCall(QStringLiteral("MessageDrain"));
    return messageDrain;
}
void FakeGraph::SetMessageDrain(QWidget* drain) {
    VideoCall(QStringLiteral("SetMessageDrain"), WidgetName(drain));
    messageDrain = drain;
}
bool FakeGraph::FullScreenMode() {
    VideoCall(QStringLiteral("FullScreenMode"));
    return fullScreen;
}
void FakeGraph::SetFullScreenMode(bool on) {
    VideoCall(QStringLiteral("SetFullScreenMode"), on ? QStringLiteral("1") : QStringLiteral("0"));
    fullScreen = on;
}

// Never waits: it returns the code last set by Complete, or 0 after SwitchTo.
long FakeGraph::WaitForCompletion(long msTimeout) {
    Call(QStringLiteral("WaitForCompletion"), Number(double(msTimeout)));
    return completionCode;
}

void FakeGraph::NotifyCompletion(std::function<void(long eventCode)> notice) {
    completionNotice = std::move(notice);
}

// Code and position are set before the notice, so a listener that looks at the graph finds it at
// its end. The notice is copied because the listener may register another while it runs.
void FakeGraph::Complete(long code) {
    completionCode = code;
    position = duration;
    if (const auto notice = completionNotice) notice(code);
}

void FakeGraph::FollowWith(std::function<QString(const QString&)> next,
                           std::function<void(const QString&, bool)> switched) {
    nextQuestion = std::move(next);
    switchNotice = std::move(switched);
}

// Asks what follows the last file handed over, or the rendered one if none is waiting. With "a"
// rendered and an answer of "b", the next question is about "b". An empty answer adds nothing, so
// the same question can be put again.
QString FakeGraph::AskNext() {
    const QString after = handed.empty() ? renderedFile : handed.back();
    const QString answer = nextQuestion ? nextQuestion(after) : QString();
    if (!answer.isEmpty()) {
        handedNext = answer;
        handed.push_back(answer);
    }
    return answer;
}

// `path` is a copy because a caller may pass an element of `handed`, which the erase below would
// destroy.
void FakeGraph::SwitchTo(QString path, bool video) {
    renderedFile = path;
    hasVideo = video;
    position = 0;
    completionCode = 0;
    // Drops the files up to and including this one: with b, c, d handed over, switching to c
    // leaves d. A path not in the list empties it.
    const auto taken = std::find(handed.begin(), handed.end(), path);
    handed.erase(handed.begin(), taken == handed.end() ? taken : taken + 1);
    if (const auto notice = switchNotice) notice(path, video);
}

double FakeGraph::Duration() {
    Call(QStringLiteral("Duration"));
    return duration;
}
double FakeGraph::CurrentPosition() {
    Call(QStringLiteral("CurrentPosition"));
    return position;
}
void FakeGraph::SetCurrentPosition(double seconds) {
    Call(QStringLiteral("SetCurrentPosition"), Number(seconds));
    position = seconds;
}
double FakeGraph::Rate() {
    Call(QStringLiteral("Rate"));
    return rate;
}
void FakeGraph::SetRate(double value) {
    Call(QStringLiteral("SetRate"), Number(value));
    rate = value;
}

// ---- FakeGraphFactory -----------------------------------------------------------------

std::shared_ptr<media::IMediaControl> FakeGraphFactory::CreateFilgraphManager() {
    // The request is logged even if it then fails.
    log.push_back(QStringLiteral("CreateFilgraphManager"));
    if (failing.count(QStringLiteral("CreateFilgraphManager"))) {
        throw PlatformError("fake: CreateFilgraphManager fails");
    }
    // `next` is copied here, so changing it afterwards affects only graphs made later.
    auto graph = std::make_shared<FakeGraph>(GraphsCreated() + 1, next, sharedLog_);
    graphs_.push_back(graph);
    last_ = graph;
    return graph;
}

std::unique_ptr<media::IPropertyPageViewer> FakeGraphFactory::CreatePropertyPageViewer() {
    log.push_back(QStringLiteral("CreatePropertyPageViewer"));
    if (failing.count(QStringLiteral("CreatePropertyPageViewer"))) {
        throw PlatformError("fake: CreatePropertyPageViewer fails");
    }
    // Whether showing the pages fails is settled now; later changes to `failing` do not reach this
    // viewer.
    return std::make_unique<FakePropertyPageViewer>(
        sharedLog_, failing.count(QStringLiteral("ShowPropertyPages")) > 0);
}

void FakeGraphFactory::WhenReady(std::function<void()> ready) {
    if (!startsLater) return ready();
    waitingForStart_.push_back(std::move(ready));
}

void FakeGraphFactory::FinishStart() {
    // Cleared first, so a callback that calls WhenReady again is run at once and not queued.
    startsLater = false;
    std::vector<std::function<void()>> waiting;
    // The list is swapped out so that it cannot change during the loop; callbacks run in the order
    // they came.
    waiting.swap(waitingForStart_);
    for (const auto& ready : waiting) ready();
}

std::shared_ptr<FakeGraph> FakeGraphFactory::LastGraph() const {
    return last_;
}

bool FakeGraphFactory::GraphAlive(int number) const {
    if (number < 1 || number > GraphsCreated()) return false;
    // lock() itself adds one reference. A last graph held only by the factory thus counts 2 and is
    // not alive; an earlier graph needs just one outside holder, a count of 2, to be alive.
    const auto graph = graphs_[std::size_t(number - 1)].lock();
    // The factory's own reference to the last graph does not count.
    return graph && graph.use_count() > (graph == last_ ? 2 : 1);
}

// ---- FakeEngineHost ---------------------------------------------------------------------

FakeEngineHost::FakeEngineHost() : picTarget(new QLabel(&frmMovie)) {
    // These object names are what WidgetName writes to the log, so expected entries such as
    // SetOwner(picTarget) depend on them.
    frmMovie.setObjectName(QStringLiteral("frmMovie"));
    SetFormWidth(frmMovie, 4245);
    SetFormHeight(frmMovie, 3195);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    // 15 twips are one pixel, so the picture starts at x = 1 inside the form.
    picTarget->move(TwipsToPixels(15), 0);
    ListFilters.setObjectName(QStringLiteral("ListFilters"));
}

}  // namespace zel::test
