#include "session/BotCommands.h"

QList<QByteArray> eggdropCommands()
{
    // In the order and groups of ".help all", without the duplicates it shows.
    const char* const Listed =
        // Core, for all users.
        "help who away quit whom me page match motd bots newpass chat handle whoami echo strip su trace fixcodes "
        "bottree vbottree botinfo relay -host fprint "
        // Core, for ops and masters.
        "addlog console whois +bot botattr chhandle chpass +host -bot link chaddr boot unlink banner dccstat chattr "
        "save backup reload status traffic uptime +user +ignore comment binds ignores -user -ignore debug rehash "
        "restart module "
        // Core, for owners.
        "die simul loadmod unloadmod language set tcl rehelp modules +lang -lang +lsec -lsec lstat relang ldump "
        // The notes, console and channels modules.
        "notes +noteign -noteign noteigns note fwd store info +ban -ban bans stick +exempt -exempt exempts unstick "
        "+invite -invite invites +chrec -chrec chaninfo chinfo chanload chansave chanset +chan -chan";
    return QByteArray(Listed).split(' ');
}
