#pragma once

#include <QByteArray>
#include <QString>

// Password buffers are overwritten with zeros once they have been sent or stored, so that the
// freed memory holds no copy. A buffer shared with another copy is left to that copy's owner:
// only the last holder wipes it. The secret is left empty.
void wipeSecret(QByteArray& secret);
void wipeSecret(QString& secret);
