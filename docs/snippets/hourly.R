letters <- grep("_(qualifying|descriptive)$", names(read.csv("month.hourly.csv", nrows = 1, check.names = FALSE)),
                value = TRUE)
hourly <- read.csv("month.hourly.csv", check.names = FALSE,
                   colClasses = c(date = "Date", setNames(rep("character", length(letters)), letters)))
hourly$datetime <- as.POSIXct(hourly$datetime, tz = "UTC", format = "%Y-%m-%dT%H:%M:%SZ")
