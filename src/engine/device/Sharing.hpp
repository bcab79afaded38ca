/// The system's own screens for passing something on. A device may lack any of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileRef.hpp"

namespace engine {

struct SharedItems {
    std::optional<FileRef> image;
    std::optional<std::string> message;
    std::string url;
};

/// Lets the player choose where the items go. It points up or down.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    /// Gives whether it was shown.
    virtual bool show(const SharedItems& items) = 0;
};

struct SocialPost {
    /// Empty when the player chooses.
    std::string service;
    SharedItems items;
    std::vector<std::string> hashtags;
    /// Runs in a later step.
    std::function<void(bool sent)> onClose;
};

/// The composer of one post.
class SocialPopup {
public:
    virtual ~SocialPopup() = default;

    /// Gives whether it was shown.
    virtual bool show(SocialPost post) = 0;
};

struct MailAttachment {
    FileRef file;
    /// Its media type.
    std::string type;
};

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
    bool isBodyHtml = false;
    std::vector<MailAttachment> attachment;
};

class MailComposer {
public:
    virtual ~MailComposer() = default;

    virtual bool canShow() const = 0;
    virtual void show(const Mail& mail) = 0;
};

}  // namespace engine
