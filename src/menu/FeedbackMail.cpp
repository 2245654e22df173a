/*
 * Builds a mailto link with a prepared subject and body and has the device open it, for two
 * feedback buttons that differ in their texts and in whether the menu is told.
 */
#include "menu/FeedbackMail.h"

#include "menu/MenuManager.h"
#include "platform/core/Guarded.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/DeviceServices.h"
#include "platform/text/Format.h"

namespace rf {

std::string feedbackMailLink(const std::string& address, const std::string& subject,
                             const std::string& body) {
    // Escaping keeps an "&" or "#" in the texts from ending its field early. The address goes in
    // as it is.
    return "mailto:" + address + "?subject=" + text::escapeUrlSpacesAsPercent20(subject) +
           "&body=" + text::escapeUrlSpacesAsPercent20(body);
}

void FEED::EmailUs() {
    DeviceServices::current().openUrl(
        feedbackMailLink(mailAddress, "feedback", "please type your message here"));
    // The flag is set once the link has been handed over, and skipped when there is no menu.
    if (MenuManager* menu = MenuManager::instance.get()) menu->isEmail = true;
}

void FEED::describe(TypeBuilder<FEED>& t) {
    t.field("mailAddress", &FEED::mailAddress).method("EmailUs", &FEED::EmailUs);
}

void SendMailClass::EmailUs() {
    guarded(this, "feedback mail", [&] {
        DeviceServices::current().openUrl(
            feedbackMailLink(mailAddress, "Torvix User Feedback",
                             "Please Enter your message here\n\n\n\n________\n\n\n\n________"));
    });
}

void SendMailClass::describe(TypeBuilder<SendMailClass>& t) {
    t.field("mailAddress", &SendMailClass::mailAddress).method("EmailUs", &SendMailClass::EmailUs);
}

}  // namespace rf
