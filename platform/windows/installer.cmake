# Run by the build (cmake -P): the installer from its description, with nothing in it that
# differs between two builds of the same files. wixl dates the installer when it runs and gives
# it a new package code each time; so it runs at the release's date (faketime), and the package
# code is made from what the installer holds, which is what Windows asks of it: one code for one
# package. The cabinet's dates are the files' own, which the build sets to the release's date.
# Usage: cmake -DWIXL=... -DMSIBUILD=... -DFAKETIME=... -DDATE=YYYY-MM-DD -DNAME=... -DAUTHOR=...
#        -DUPGRADE_CODE=... -DWXS=... -DCONTENTS=ZIP -DMSI=... -P installer.cmake
# Without faketime or msibuild (on Windows itself, seldom there) the installer is built as
# wixl makes it, dated and coded anew.
cmake_minimum_required(VERSION 3.25)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "installer: ${ARGN}: ${status}")
  endif()
endfunction()

# The product code from the files the installer holds, which the zip holds too: Windows takes an
# installer whose product code is installed already for that product's maintenance, and so
# replaces nothing; one of other files is an upgrade, which removes the one installed first.
file(SHA256 ${CONTENTS} files)
string(UUID EK_MSI_PRODUCT_CODE NAMESPACE ${UPGRADE_CODE} NAME "${NAME} ${files}" TYPE SHA1 UPPER)
# Beside the description, where wixl looks for the files.
string(REGEX REPLACE "\\.wxs$" "-product.wxs" product ${WXS})
configure_file(${WXS} ${product} @ONLY)
set(wixl ${WIXL} --arch x64 -o ${MSI} ${product})
if(NOT FAKETIME OR NOT MSIBUILD)
  run(${wixl})
  return()
endif()
set(ENV{TZ} UTC)
# A stopped clock (faketime's own form, -f): from a start time the clock would run on, and a run
# that crossed a second on a busy machine would date, and so code, its installer otherwise.
set(stopped_clock ${FAKETIME} -f "${DATE} 00:00:00")
run(${stopped_clock} ${wixl})
# The summary as wixl wrote it, but for its subject (msibuild writes the name there) and the
# package code: first none, then the one made from the installer with none.
function(summary package_code)
  # A list would take the platform's semicolon for two arguments.
  execute_process(COMMAND ${stopped_clock} ${MSIBUILD} ${MSI} -s ${NAME} ${AUTHOR}
                          "x64;1033" "{${package_code}}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "installer: msibuild: ${status}")
  endif()
endfunction()
summary(00000000-0000-0000-0000-000000000000)
file(SHA256 ${MSI} contents)
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME ${contents} TYPE SHA1 UPPER)
summary(${package_code})
