#pragma once

#include <QString>

// While alive, a test that runs as root acts as an ordinary user (nobody), so that file
// permissions bind it as they bind a person: root may write a file that has no write permission.
// The tree at root is opened to that user (everything handed to it, folders readable and enterable)
// first, so the test can work in it. Does nothing when the test is not root.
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
    static void GiveToRoot(const QString &path);

private:
    bool switched_ = false;
};
