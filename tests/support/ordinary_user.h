#pragma once

#include <QString>

// While alive, a test that runs as root acts as an ordinary user (nobody), so that file
// permissions bind it as they bind a person: root may write a file that has no write permission.
// Everything in the tree at root is handed to that user first, so the test can work in it with
// the permissions the files already have. Does nothing when the test is not root.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString &root);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // True when the test is root and now acts as nobody.
    bool switched() const { return switched_; }

    // Gives path back to root (mode 0644) so that the ordinary user can read but not write it,
    // while its permission bits still say the owner may write. Only while switched().
    static void giveToRoot(const QString &path);

private:
    bool switched_ = false;
};
