#pragma once
// The feedback buttons: each opens the player's mail program on a message to the game's feedback
// address (`mailAddress`, set in the content) with a subject and a body to type over.
#include <string>

#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

// The settings page's "feedback" button; the menu then knows a mail was started.
class FEED : public Behaviour {
  public:
    std::string mailAddress;
    void EmailUs();
    static void describe(TypeBuilder<FEED>& t);
};

// The other feedback button: a longer form to fill in; it tells the menu nothing.
class SendMailClass : public Behaviour {
  public:
    std::string mailAddress;
    void EmailUs();
    static void describe(TypeBuilder<SendMailClass>& t);
};

// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body URL-escaped
// with spaces as %20.
std::string feedbackMailLink(const std::string& address, const std::string& subject, const std::string& body);

}  // namespace rf
