#include "host/StandIns/SharingStandIn.hpp"

#include <fmt/format.h>

#include "engine/core/Listeners.hpp"
#include "host/StandIns/DialogStandIn.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

bool SharingStandIn::show(engine::SocialPost post) {
    const std::string message = post.items.message.value_or("");
    const std::string image = post.items.image ? post.items.image->filename : "";
    context_.journal.add("share", {{"service", post.service},
                                   {"message", message},
                                   {"url", post.items.url},
                                   {"image", image},
                                   {"hashtags", post.hashtags}});
    std::string preview;
    for (const std::string& line : {message, post.items.url, image}) {
        if (!line.empty()) preview += line + '\n';
    }
    context_.dialogs.showAlert({"Test sharing", preview + "Only a test: nothing is sent.", {"Share", "Cancel"}},
                               [onClose = std::move(post.onClose)](int button) { engine::call(onClose, button == 1); });
    return true;
}

void SharingStandIn::show(const engine::Mail& mail) {
    context_.journal.add(
        "mail",
        {{"to", mail.to}, {"subject", mail.subject}, {"body", mail.body}, {"attachments", mail.attachment.size()}});
    context_.dialogs.showAlert(
        {"Test mail",
         fmt::format("To: {}\nSubject: {}\nOnly a test: nothing is sent.", mail.to, mail.subject),
         {"OK"}});
}

}  // namespace host
