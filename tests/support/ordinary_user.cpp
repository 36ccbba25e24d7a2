/*
 * Makes a root test act as nobody. The constructor does nothing unless the effective user is root.
 * Otherwise it hands the tree to nobody with lchown and then drops the effective group and user,
 * and the destructor takes them back. giveToRoot briefly regains root, because only the effective
 * user was changed.
 */
#include "support/ordinary_user.h"

#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

void HandToNobody(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // lchown changes a symbolic link itself, not the file it points to.
    [[maybe_unused]] const int changed = ::lchown(name.constData(), kNobody, kNogroup);
}

} // namespace

OrdinaryUser::OrdinaryUser(const QString &root) {
    if (::geteuid() != 0)
        return;
    HandToNobody(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        HandToNobody(it.next());
    // The group goes first: once the effective user is nobody, setegid to another group is no
    // longer permitted.
    switched_ = ::setegid(kNogroup) == 0 && ::seteuid(kNobody) == 0;
}

OrdinaryUser::~OrdinaryUser() {
    if (!switched_)
        return;
    // Root must come back before the group can be set back to root.
    [[maybe_unused]] const int user = ::seteuid(0);
    [[maybe_unused]] const int group = ::setegid(0);
}

void OrdinaryUser::giveToRoot(const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    // Changing the owner needs root for a moment.
    [[maybe_unused]] const int up = ::seteuid(0);
    [[maybe_unused]] const int owner = ::chown(name.constData(), 0, 0);
    [[maybe_unused]] const int mode = ::chmod(name.constData(), 0644);
    // The owner's write bit in 0644 now belongs to root, so nobody cannot write the file.
    [[maybe_unused]] const int down = ::seteuid(kNobody);
}
