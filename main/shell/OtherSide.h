#pragma once
// The shell's commands that play the other side of the outside services: a message that arrives
// over IM, a push notification or push message, the result a payment app hands back, and another
// app opening the client with a URL. Each takes the rest of its command line.
//
//     im text <account> <text>          a text from that account, in its one-to-one session
//     im custom <account> <content>     a custom message, decoded by the app's decoder
//     im conversations <fixture.json>   conversations as the service holds them: teams the account
//                                       is in, messages (person or team, text or custom content,
//                                       sender fields, read or not) and the device's chat drafts;
//                                       "@OfficialNotice" and the other role names stand for the
//                                       service's accounts, "@me" for the signed-in account;
//                                       "@content" and "@files/" start addresses on the service's
//                                       content and image hosts
//     im kick <reason>                  the service throws the account out (1, 3 another phone, 2 the server)
//     im refuse-login <code>            the next manual IM login is refused (301 a frozen account)
//     im fail-autologin <code>          the service refuses the automatic login (302, 417 end the session)
//     net none|wifi|cellular [tech]     the device's network, with the cellular radio's technology
//     push <json>                       a remote notification with that payload
//     push message <json>               a push message with that user info
//     push opened <json>                a remote notification the person opens from the lock screen
//     pay wallet success|failure|cancel [callback|url|both]
//                                       the wallet app ends the payment handed to it and reports
//                                       to its in-app callback (default), the opened URL, or both;
//                                       its provider tells the service first (shell/PayProvider.h)
//     pay messenger <errCode>           the messenger app answers the payment handed to it, its
//                                       provider having told the service
//     share messenger <errCode>         the messenger app answers the share handed to it
//     store opened <store id> <card>    the member of that card opens it at a machine of the store,
//                                       which tells the service (POST /store/opened)
//     url <url>                         another app opens the client with the URL
//     locate <latitude> <longitude>     the device stands at that place from now on, told to the apps
//                                       updating their position while location is allowed
//     locate none                       the device finds no position from now on
//     app messenger|qq installed|missing the messenger or the QQ login app is on the device, or not
//     pick <video file>                 the person picks that video in the system picker in front
//     auth messenger <errCode> [code]   the messenger app answers the sign-in authorisation
//     auth qq <openid>|cancel           the QQ login app approves (then gives the user's info) or not
//     mic allow|deny                    the person answers the microphone permission request
//     mic level <decibels>              what the IM client's recorder hears now (0 loudest)
//     camera present|missing|allowed|denied|restricted|unasked
//                                       the device has a camera, or not; the person's camera permission
#include "shell/Outcome.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kvr::shell {

class OtherSide {
public:
    static Outcome im(const std::string& arguments);
    static Outcome imConversations(const nlohmann::json& fixture);
    /// The other side of a call: ring in, answer, codes, the network level, frames, hang-up.
    static Outcome imCall(const std::string& kind, const std::string& arguments);
    static Outcome net(const std::string& arguments);
    static Outcome push(const std::string& arguments);
    static Outcome pay(const std::string& arguments);
    static Outcome store(const std::string& arguments);
    static Outcome share(const std::string& arguments);
    static Outcome url(const std::string& arguments);
    static Outcome locate(const std::string& arguments);
    static Outcome mic(const std::string& arguments);
    /// The person's answer about the device's position, its notices or its photos, on the question
    /// or ahead of it.
    static Outcome location(const std::string& arguments);
    static Outcome notifications(const std::string& arguments);
    static Outcome photos(const std::string& arguments);
    static Outcome camera(const std::string& arguments);
    /// The photo library of the system picker in front hands over the video file.
    static Outcome pick(const std::string& arguments);
    static Outcome app(const std::string& arguments);
    static Outcome auth(const std::string& arguments);
};

} // namespace kvr::shell
