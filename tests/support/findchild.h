#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

/// A child of `parent` by object name; the test stops when there is none.
template<typename T = QWidget> T *child(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}
