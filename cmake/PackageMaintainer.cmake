# Read by cpack when it builds the package: the maintainer is whoever builds it, as dch and
# debuild take it from DEBFULLNAME and DEBEMAIL (DEBEMAIL may hold "Name <address>" itself);
# without them the project's neutral address stays.
set(debian_email "$ENV{DEBEMAIL}")
set(debian_name "$ENV{DEBFULLNAME}")
if(debian_email MATCHES "<.+>")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${debian_email}")
elseif(NOT debian_email STREQUAL "")
  if(debian_name STREQUAL "")
    set(debian_name "Kelvara developers")
  endif()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${debian_name} <${debian_email}>")
endif()
