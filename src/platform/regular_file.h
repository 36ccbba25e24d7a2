#pragma once

#include <QString>

class QFile;

// Opens path (a name from a folder listing) with the open(2) access flags given (O_RDONLY or
// O_WRONLY), never blocking and never creating or truncating anything. Returns the descriptor, or
// -1 when it cannot be opened or is not a regular file (a folder, FIFO, socket or device): a FIFO
// or socket named like a picture must never stall the program.
int OpenRegularFile(const QString &path, int accessFlags);

// Opens path for reading as a QFile that owns the descriptor; false as OpenRegularFile.
// Use it wherever a listed picture is read (for example with QImageReader).
bool OpenRegularFileForReading(QFile &file, const QString &path);
