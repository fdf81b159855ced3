#pragma once
// Shared helpers of the GStreamer graph tests: the generated media, graphs on
// real-time fake sinks, and bounded waits that keep the UI thread's events
// flowing.

#include <QString>
#include <memory>

#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstGraphFactory.h"
#include "support/Waiting.h"

namespace zel::test {

inline QString MediaPath(const QString& name) {
    return QStringLiteral(ZEL_TEST_MEDIA_DIR "/") + name;
}

// Sound goes to a fake sink that keeps real time; video to the picture widget.
inline media::GstGraphOptions QuietOptions() {
    media::GstGraphOptions options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    return options;
}

inline std::shared_ptr<media::IGraphFactory> QuietFactory() {
    return media::CreateGstGraphFactory(QuietOptions());
}

inline std::shared_ptr<media::gst::GstGraph> AsGstGraph(
    const std::shared_ptr<media::IMediaControl>& control) {
    return std::dynamic_pointer_cast<media::gst::GstGraph>(control);
}

inline std::shared_ptr<media::gst::GstGraph> NewGraph(
    const media::GstGraphOptions& options = QuietOptions()) {
    return AsGstGraph(media::CreateGstGraphFactory(options)->CreateFilgraphManager());
}

}  // namespace zel::test

#include <QEvent>
#include <QInputEvent>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

namespace zel::test {

// A widget that remembers the mouse and key events it receives.
class EventRecorder final : public QWidget {
  public:
    struct Seen {
        QEvent::Type type;
        QPoint position;  // mouse events: in this widget
        int key = 0;
        Qt::MouseButton button = Qt::NoButton;
    };
    std::vector<Seen> seen;

  protected:
    bool event(QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                auto* mouse = static_cast<QMouseEvent*>(e);
                seen.push_back({e->type(), mouse->position().toPoint(), 0, mouse->button()});
                return true;
            }
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                seen.push_back({e->type(), {}, static_cast<QKeyEvent*>(e)->key()});
                return true;
            default:
                return QWidget::event(e);
        }
    }
};

}  // namespace zel::test
