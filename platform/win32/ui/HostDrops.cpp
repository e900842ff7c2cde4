// Files dragged onto the program's windows from other programs: the host's drag events become
// a file drop on the window under the pointer (local files only, as the program's bytes).
#include "platform/win32/ui/HostDrops.h"

#include "platform/win32/WinOle.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <string>
#include <vector>

namespace {

// Local files only: other URLs are not offered to the program.
std::vector<std::string> LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return paths;
}

POINT ScreenPoint(QWindow* window, const QDropEvent& event)
{
    const QPoint global = window->mapToGlobal(event.position().toPoint());
    return POINT{LONG(global.x()), LONG(global.y())};
}

} // namespace

namespace win32 {

bool HandleHostDrag(QWindow* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!LocalPaths(drag->mimeData()).empty() &&
            HasFileDropTargetAt(ScreenPoint(window, *drag))) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        event->accept();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = LocalPaths(drop->mimeData());
        if (!paths.empty() && DeliverFileDrop(paths, ScreenPoint(window, *drop))) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace win32
